#pragma once

#include "P2P/linksession.h"
#include "P2P/transferutilities.h"

#include <QThread>

/// A thread that reads one channel of a session until a read fails.
class QWorkerThreadRead : public QThread
{
    Q_OBJECT

public:
    explicit QWorkerThreadRead(QObject *parent = nullptr);

    /// The time limit is that of each read, in milliseconds, and taken as unsigned.
    void initParams(int session, int channel, int timeout);

    /// Ends the thread and waits for it. Only closing the session ends a read, so that is what it does.
    void stop();

    static qint64 getTickCount() { return TransferUtilities::getTickCount(); }
    static QString getP2PErrorCodeInfo(int code) { return linkResultName(code); }

public slots:
    void readFinishedSlot() {}
    void handleResults(const QByteArray & /*bytes*/) {}

signals:
    /// What one read delivered, up to its first zero byte.
    void resultReady(const QByteArray &bytes);

protected:
    void run() override;

private:
    int m_session = Link::noSession;
    quint8 m_channel = Link::textChannel;
    int m_timeout = 0;
};
