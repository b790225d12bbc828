#pragma once

// The printer's reading of a file transfer.

#include <QByteArray>
#include <QString>

#include <optional>

namespace Sandbox::TransferCodec {

enum FrameType { HeaderFrame, DataFrame, EndFrame };

struct Frame
{
    int type = HeaderFrame;
    int count = 0;
    qint64 offset = 0;
    QByteArray data;
    int wireSize = 0;
    bool intact = false; ///< the magic and the CRC are right
};

struct Header
{
    QString zipName;
    qint64 size = 0;
    QByteArray md5;
    QString printerName;
    QString userId;
    QString clientId;
};

struct ZipEntry
{
    QString name;
    QByteArray content;
};

/// Whether the bytes are the command that opens a transfer.
bool isSessionCommand(const QByteArray &bytes);

/// The frame with which the bytes begin, once all of it is there.
std::optional<Frame> firstFrame(const QByteArray &bytes);

QByteArray acknowledgement(const Frame &frame, int status);

std::optional<Header> readHeader(const QByteArray &data);

/// The zip's first entry, if it is whole.
std::optional<ZipEntry> unzip(const QByteArray &zip);

} // namespace Sandbox::TransferCodec
