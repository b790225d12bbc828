#pragma once

#include "P2P/linksession.h"
#include "P2P/transferutilities.h"

#include <QThread>

#include <memory>

/// A thread that sends one file the earlier way (see PlainSender), and then closes the session.
class QWorkerThreadWrite : public QThread, public TransferUtilities
{
    Q_OBJECT

public:
    explicit QWorkerThreadWrite(QObject *parent = nullptr);

    void initParams(const QString &userName, const QString &filePath, int session, int channel);

    /// Sends the file through a C stream, on the caller's thread, and emits nothing.
    void run3();

public slots:
    void handleResults(const QByteArray & /*bytes*/) {}

signals:
    void resultReady(const QByteArray &bytes);
    void resultSendSignal(const QString &result);
    void errorMessageSignal(const QString &text);
    void p2pTransferFileValueSignal(int value);

protected:
    void run() override;

private:
    int m_session = Link::noSession;
    quint8 m_channel = Link::dataChannel;
    QString m_filePath;
    QString m_userName;
    std::unique_ptr<FILE, int (*)(FILE *)> m_file{nullptr, fclose};
};

/// The same transfer as an object to be moved to a thread.
class QP2PWriteWork : public QObject, public TransferUtilities
{
    Q_OBJECT

public:
    /// The parent is not adopted, since an object that has one cannot change threads.
    QP2PWriteWork(const QString &userName, const QString &filePath, int session, int channel,
                  QObject *parent = nullptr);

public slots:
    void doWork();
    void handleResults(const QByteArray & /*bytes*/) {}

signals:
    void resultReady(const QByteArray &bytes);
    void resultSendSignal(const QString &result);
    void errorMessageSignal(const QString &str = QString());
    void p2pTransferFileValueSignal(int value);

private:
    const int m_session;
    const quint8 m_channel;
    const QString m_filePath;
    const QString m_userName;
};
