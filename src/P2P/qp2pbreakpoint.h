#pragma once

#include "Common/transferresult.h"
#include "Http/replymap.h"
#include "P2P/linkcredentials.h"
#include "P2P/linksession.h"
#include "P2P/transferframes.h"

#include <QMutex>
#include <QThread>

#include <memory>
#include <optional>

class QP2PSendWork;

/// Sends zip files to printers, one at a time, on a thread of its own.
///
/// A transfer is started by setSn(), initP2P() and startWriteWork(), in that order. The last two block, and are meant
/// for a pool thread. One start must be over before the next begins, and before this object is destroyed.
class QP2PBreakPointCtrl : public QObject
{
    Q_OBJECT

public:
    explicit QP2PBreakPointCtrl(QObject *parent = nullptr);

    /// Abandons a running transfer, without a result.
    ~QP2PBreakPointCtrl() override;

    void setHttpDatas(const ReplyMap &map);

    /// Chooses the printer of the next session, and takes its credentials from the replies.
    void setSn(const QString &sn, const Replies &replies);

    /// The same from the map given to setHttpDatas(), with the earlier path's init string.
    void setSn(const QString &sn);

    /// Opens a session to the chosen printer. Returns 0, or the code of the step that failed.
    int initP2P(char mode, const QString &clientId);

    /// The same with the given credentials and a random client id. The key is only stored.
    int initP2P(const QString &did, const QString &initString, const QString &license, const QString &dsk,
                const QString &sn, char mode);

    /// Waits for a transfer that still runs, then starts sending the file over the session that was opened last.
    /// The results name that session's printer, whichever has been chosen since.
    void startWriteWork(QString stationName, const QString &zipPath);

    bool getNeedLevel() const { return needLevel; }

    /// Makes a running transfer and a start that is under way fail at once, and every later one too. Call it before
    /// waiting for a job that may be inside initP2P() or startWriteWork().
    void shutDown();

signals:
    /// Emitted on this object's thread, once the worker has stopped. A transfer that was told to stop can report its
    /// failure more than once.
    void writeFileResultSignal(const QString &sn, const QString &result = TRANSFER_RESULT_OK,
                               const QString &extraMsg = QString());

    /// Progress, in percent.
    void p2pTransferFileValueSignal(int value);

    /// Emit it with 0 to make the running transfer give up rather than reconnect.
    void threadStatusChanged(int status);

    /// Emit it while a printer waits for auto-levelling: no frame is sent to it meanwhile.
    void isNeedLevelSignal(const QString &sn, bool needLevel);

public slots:
    /// Opens a session to the chosen printer, in a library that is initialised already.
    int connectDevice();

    void sendHeaderCmd() {}

    /// exitSendThread(), if that printer is the chosen one.
    void currentSnThreadExit(const QString &sn);

    /// Lets a running transfer end, and stops its thread.
    void exitSendThread();

private slots:
    void sendThreadFinishedSlot(const QString &sn, const QString &result = TRANSFER_RESULT_OK,
                                const QString &extraMsg = QString());
    void recvDataFrom3DPrint(const QByteArray & /*bytes*/) {}
    void threadFinished();

private:
    int setUpSession(char newMode, const QByteArray &clientId, Link::NetworkDetail detail);
    int openSession(const LinkCredentials &target);
    LinkCredentials chosenPrinter() const;
    void closeIdleSessions();
    void connectWorker(QP2PSendWork *worker);

    /// Needs the lock held.
    void releaseFinishedWorker();

    QThread m_writeThread;
    Link::SessionHandle gSessionId;        ///< from its opening until a worker takes it over
    Link::SessionHandle m_finishedSession; ///< the last transfer's, left open until the next is needed
    const bool needLevel = false;          ///< only the worker follows isNeedLevelSignal

    /// Guards the members below, and the starting of the thread.
    mutable QMutex m_mutex;
    std::unique_ptr<QP2PSendWork> m_sendWork;
    LinkCredentials m_credentials;
    std::optional<LinkCredentials> m_sessionCredentials; ///< those with which gSessionId was opened
    char mode = 0;
    int channel = Link::dataChannel;
    ClientId m_clientId = {};
    ReplyMap m_cmdMaps;
};
