#pragma once

#include "Http/replymap.h"
#include "P2P/linkcredentials.h"
#include "P2P/transferutilities.h"

#include <QThread>

/// The earlier path's session, or the negative code of the last attempt to open one.
extern int gSessionId;

/// The earlier transfer path: opens a session to one printer, and starts a sender or a reader on it.
/// Everything but those runs on this object's thread, and blocks it.
class QP2PReadWrite : public QObject
{
    Q_OBJECT

public:
    explicit QP2PReadWrite(QObject *parent = nullptr);

    /// Ends the senders and readers that it started, and waits for them.
    ~QP2PReadWrite() override;

    void sethttpsSelectData(ReplyMap replies) { httpsSelectData = std::move(replies); }

    /// Chooses the printer, and takes its credentials from the replies.
    void setSn(const QString &sn);
    QString getSn() const { return m_credentials.sn; }

    void setDsk(const QString &dsk) { m_credentials.dsk = dsk; }
    QString getDsk() const { return m_credentials.dsk; }
    void setDescriptor(int value) { descriptor = value; }
    int getDescriptor() const { return descriptor; }
    void setSelectDisplayCmdStr(const QString &text) { selectDisplayCmdStr = text; }
    QString getSelectDisplayCmdStr() const { return selectDisplayCmdStr; }

    /// initP2P() for the chosen printer.
    int initWrite();

    /// Opens gSessionId. Returns 0; or -1, once it has announced the failure.
    int initP2P(const QString &did, const QString &initString, int newMode);

    /// Sends the file from a new thread.
    void startWorkThreadWrite(const QString &usrName, const QString &fileName);

    /// Sends the file from this object's one writer thread, as soon as that is free.
    void startWriteWork(const QString &usrName, const QString &fileName);

    /// Reads the text channel from a new thread.
    void startWorkThreadRead(const QString &fileName);

    static void mSleep(unsigned int milliseconds) { TransferUtilities::mSleep(int(milliseconds)); }
    static QString getP2PErrorCodeInfo(int code) { return linkResultName(code); }

signals:
    void writeFileResultSignal(const QString &sn, const QString &result);
    void errorMessageSignal(const QString &text);
    void p2pTransferFileFinished(const QString &sn, int success = 0);
    void p2pTransferFileValueSignal(int value);

public slots:
    void handleResults(const QByteArray & /*bytes*/) {}
    void readWriteThreadFinishedSlot(const QString &result);
    void exitWriteThread();

private:
    int failSetUp(const QString &text);
    bool sendSessionCommand(const QString &usrName, const QString &fileName) const;
    void announce(const QString &result);

    char mode = 0;
    LinkCredentials m_credentials;
    ReplyMap httpsSelectData;
    QString selectDisplayCmdStr;
    int descriptor = 0;
    QThread writeThread;
};
