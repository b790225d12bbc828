#pragma once

#include "P2P/linksession.h"
#include "P2P/transferframes.h"
#include "P2P/transferutilities.h"

#include <QMutex>
#include <QObject>

#include <atomic>
#include <optional>

class QElapsedTimer;
class QFile;

/// Sends one file to one printer, a frame at a time, and reconnects where that can save a frame.
///
/// doWork() blocks the worker's thread, which handles its events only after each acknowledgement. So a need-level
/// request takes effect at the next frame, and a stop at the next reconnect.
class QP2PSendWork : public QObject, public TransferUtilities
{
    Q_OBJECT

public:
    /// Takes the session over, and copies the 16 bytes of the client id.
    QP2PSendWork(const QString &sn, const QString &stationName, const QString &initString, const QString &did,
                 const QString &zipPath, const QString &userId, int sessionId, int channel, const char *clientId,
                 QObject *parent = nullptr);

    /// Returns the result of the write.
    int sendHeaderCmd();

    /// Sends one frame and waits for its acknowledgement. Returns the printer's status, or a negative code.
    int sendData(const char *data, int len, int type, int count, int pos);

    /// Reads one acknowledgement. Returns the result of the read.
    int readData(char *buf, int &size);

    /// Replaces the session with a new one. Returns a negative code if it cannot, or may not.
    int restartConnectDevice();

    int connectDevice();

    /// Reports that the session command or the header frame failed.
    void checkErrorCode(int code);

    /// Makes the run fail without waiting for the printer. Safe to call from any thread.
    void abandon();

    /// Whether a result is out, and so the run over or about to be. Safe to call from any thread.
    bool hasReported() const { return m_reported; }

    /// Hands over the session with which the run ended.
    [[nodiscard]] int releaseSession() { return m_sessionId.release(); }

public slots:
    void doWork();
    void threadStatusChangedSlot(int active);
    void isNeedLevelSlot(const QString &sn, int needLevel);

signals:
    void p2pTransferFileValueSignal(int value);

    /// Comes more than once when a reconnect finds the transfer stopped.
    void writeFileResultSignal(const QString &sn, QString result, const QString &msg);

private:
    /// What a frame fails with while the printer waits for auto-levelling.
    static constexpr int withheldForLevelling = -222;

    struct Progress
    {
        qint64 sent = 0;
        int lastResult = TransferAck::accepted;
    };

    bool open(QFile &file);
    bool sendHeader(const TransferHeader &header, const QString &fileLine);
    std::optional<Progress> sendChunks(QFile &file, qint64 size);
    void finish(const Progress &progress, qint64 size, const QElapsedTimer &timer, const QString &fileLine);
    void report(const QString &result, const QString &message = QString());

    int writeFrame(const QByteArray &frame);
    int deliver(const QByteArray &frame, bool isEndFrame);
    QString failureText(const char *call, int code) const;
    bool isActive() const;
    bool needsLevel() const;

    Link::SessionHandle m_sessionId;
    const quint8 m_chData;
    const QString m_sn;
    const QString m_did;
    const QString m_initString;
    const QString m_zipPath;
    const QString m_stationName;
    const QString m_userId;
    ClientId m_clientId = {};
    mutable QMutex m_activeMutex;
    bool m_threadActive = false;
    bool m_needLevel = false;
    mutable QMutex m_needLevelMutex;
    std::atomic<bool> m_reported = false;
};
