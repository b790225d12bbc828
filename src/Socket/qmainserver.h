#pragma once

#include <QAbstractSocket>
#include <QMutex>

class MyTcpSocket;
class QTcpServer;
class QTimer;

/// Carries texts to and from clients on the loopback address, and tells its owner when they have been silent for
/// too long. Texts are not framed: each read is handed on as one text.
class QMainServer : public QObject
{
    Q_OBJECT

public:
    /// Starts listening. If the port is taken, no client ever arrives.
    explicit QMainServer(QObject *parent = nullptr);
    ~QMainServer() override;

    void initServer();

    /// Accepts no more clients; those that are connected stay.
    void closeServer();

    void startHeartBeatTimer();
    void stopHeartBeatTimer();

    /// Starts the count of silent seconds anew. Safe to call from any thread.
    void resetTimerCountValue();

public slots:
    void newConnectSlot();
    void sendDataToClient(int id, const QString &msg);
    void receiveDataSLot(int id, const QByteArray &data);
    void clientStateChangedSlot(int id, QAbstractSocket::SocketState state);
    void clientErrorSlot(int id, QAbstractSocket::SocketError error);
    void timerUpdate();

signals:
    void recvCmdSignal(int id, const QString &text);

    /// Emitted on every tick after the twentieth, until the count is reset.
    void networkExitSignal();

private:
    MyTcpSocket *findClient(int id) const;

    QTcpServer *m_tcpServer = nullptr;
    QList<MyTcpSocket *> m_clients;
    QTimer *m_timer = nullptr;
    qint64 m_timerCount = 0;
    QMutex m_mutex; ///< guards m_timerCount
};
