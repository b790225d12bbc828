#pragma once

#include "sandbox/printer/linkserver.h"
#include "sandbox/printer/transfercodec.h"

#include <QCryptographicHash>
#include <QList>
#include <QMap>
#include <QMutex>

namespace Sandbox {

/// The side of a printer that takes files over the link. It checks the transfer key, each frame's CRC and the zip's
/// MD5, and unzips. It serves from a thread of its own, and every member may be called from any other.
class FileReceiver
{
public:
    enum class Admission { Accepted, Busy, NeedsLevelling };

    /// Frames are numbered as they are sent: the header, then the data frames from 1.
    static constexpr int headerFrame = 0;
    static constexpr int endFrame = -1;

    enum class Fault {
        Refuse,     ///< answers with a status that ends the transfer
        AskAgain,   ///< answers as to a frame with a wrong CRC
        Ignore,     ///< neither takes the frame nor answers
        LoseAnswer, ///< takes the frame, and does not answer
        Cut,        ///< closes the session
        Hold,       ///< keeps the sender waiting until the fault is cleared or replaced
    };

    struct File
    {
        TransferCodec::Header header;
        QByteArray zip;
        QString entryName; ///< as it stands in the zip
        QString name;      ///< the same without its folder
        QByteArray content;
    };

    struct Config
    {
        QString peerId;
        QString transferKey;

        // Each of these may be left empty. They are called on the receiver's thread.
        std::function<bool()> isReachable;
        std::function<Admission()> offer; ///< asked when a header arrives
        std::function<void(const File &)> deliver;
    };

    explicit FileReceiver(Config config);

    /// The init string with which the link library finds this printer.
    QString address() const { return m_server.address(); }

    /// Treats the frame so the next time that it arrives, or the next few.
    void setFault(int frame, Fault fault, int times = 1);
    void clearFaults();

    /// Whether a sender is being kept waiting by Fault::Hold.
    bool isHolding() const;

    /// The files that arrived whole, oldest first.
    QList<File> files() const;

    /// What has been taken of the latest zip, whether or not its transfer came to an end.
    QByteArray latestBytes() const;

    /// Empties these records, which hold every file.
    void clearRecords();

    int admittedSessions() const { return m_server.admittedSessions(); }
    int openSessions() const { return m_server.openSessions(); }

private:
    struct PlannedFault
    {
        Fault fault = Fault::Refuse;
        int times = 0;
    };

    bool admits(const QString &targetId) const;
    void serve(LinkSession &session);
    std::optional<Fault> faultFor(const TransferCodec::Frame &frame);
    void handle(LinkSession &session, const TransferCodec::Frame &frame, std::optional<Fault> fault);
    int take(const TransferCodec::Frame &frame);
    int takeHeader(const TransferCodec::Frame &frame);
    int takeData(const TransferCodec::Frame &frame);
    void store(const TransferCodec::Frame &frame);
    int takeEnd();
    void unpack();

    const Config m_config;
    std::optional<TransferCodec::Header> m_header;     ///< of the transfer under way, which may span several sessions
    QCryptographicHash m_md5{QCryptographicHash::Md5}; ///< of the bytes stored since that header

    mutable QMutex m_mutex;
    QMap<int, PlannedFault> m_faults;
    bool m_holding = false;
    QByteArray m_zip;
    QList<File> m_files;

    LinkServer m_server; ///< last, so that its thread ends before the rest goes
};

} // namespace Sandbox
