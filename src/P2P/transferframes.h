#pragma once

// The bytes and texts of a transfer. Every integer on the wire is little-endian.

#include <QByteArray>
#include <QString>

#include <array>
#include <limits>

constexpr quint16 P2P_HEADER_CMD = 15000;
constexpr quint16 P2P_FRAME_MAGIC = 0xBBAA;
constexpr int TRANSFER_CHUNK_SIZE = 0x20000;

/// Sizes and offsets have 32 bits on the wire.
constexpr qint64 maxTransferSize = std::numeric_limits<quint32>::max();

/// Names this computer to the printer. It need not end with a zero byte.
using ClientId = std::array<char, 16>;

enum TransferFrameType : quint8 { P2P_FRAME_HEADER = 0, P2P_FRAME_DATA = 1, P2P_FRAME_END = 2 };

/// CRC-16 with the polynomial 0x1021, most significant bit first.
unsigned short crc16(unsigned short initial, const void *data, unsigned int length);

/// The command that opens a transfer, and opens it again after a reconnect.
struct P2pHeaderCmd
{
    QByteArray encode() const;

    const ClientId *clientId = nullptr; ///< the earlier path has none
};

struct TransferFrame
{
    QByteArray encode() const;

    TransferFrameType type = P2P_FRAME_END;
    quint8 count = 0; ///< the low bits of the chunk's index
    quint32 pos = 0;
    QByteArray data;
};

/// The printer's answer to a frame. Only its status is read.
struct TransferAck
{
    static constexpr int size = 15;
    static constexpr int statusOffset = 12;
    static constexpr int accepted = 0;

    int status() const { return qint8(bytes[statusOffset]); }

    /// Whether the printer wants the frame again, over a new session.
    bool asksForResend() const;

    char bytes[size] = {};
};

/// What the header frame tells the printer.
struct TransferHeader
{
    QString text() const;

    QString fileName;
    quint32 size = 0;
    QString md5;
    QString stationName;
    QString userId;
    ClientId clientId = {};
};

/// The end of a result's message.
QString transferFileLine(const QString &path, const QString &md5);

QString transferStatisticsLine(quint32 fileSize, quint32 sent, quint32 elapsedMs, int lastResult);

/// Seconds to three decimal places, right-aligned.
QString transferTimeText(quint32 elapsedMs);

/// Kilobytes a second, right-aligned.
QString transferSpeedText(quint32 sent, quint32 elapsedMs);

int transferPercent(qint64 sent, qint64 size);
