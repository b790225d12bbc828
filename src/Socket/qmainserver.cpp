#include "Socket/qmainserver.h"

#include "Socket/mytcpsocket.h"

#include <QTcpServer>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

constexpr quint16 port = 8000;
constexpr int tickInterval = 1000;
constexpr int maxSilentTicks = 20;

} // namespace

QMainServer::QMainServer(QObject *parent)
    : QObject(parent)
{
    initServer();
}

QMainServer::~QMainServer()
{
    for (MyTcpSocket *client : std::exchange(m_clients, {}))
        client->close();
}

void QMainServer::initServer()
{
    m_tcpServer = new QTcpServer(this);
    m_tcpServer->listen(QHostAddress::LocalHost, port);
    connect(m_tcpServer, &QTcpServer::newConnection, this, &QMainServer::newConnectSlot);

    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &QMainServer::timerUpdate);
    qDebug() << "Server Listen.";
}

void QMainServer::closeServer()
{
    m_tcpServer->close();
}

void QMainServer::startHeartBeatTimer()
{
    if (!m_timer->isActive())
        m_timer->start(tickInterval);
}

void QMainServer::stopHeartBeatTimer()
{
    m_timer->stop();
}

void QMainServer::resetTimerCountValue()
{
    const QMutexLocker lock(&m_mutex);
    m_timerCount = 0;
}

void QMainServer::timerUpdate()
{
    QMutexLocker lock(&m_mutex);
    const qint64 ticks = ++m_timerCount;
    lock.unlock();
    if (ticks > maxSilentTicks)
        emit networkExitSignal();
}

void QMainServer::newConnectSlot()
{
    QTcpSocket *accepted = m_tcpServer->nextPendingConnection();
    if (!accepted)
        return;

    auto *client = new MyTcpSocket(accepted, int(accepted->socketDescriptor()));
    m_clients.append(client);
    connect(client, &MyTcpSocket::receiveDataFromClientSignal, this, &QMainServer::receiveDataSLot);
    connect(client, &MyTcpSocket::clientStateChangedSignal, this, &QMainServer::clientStateChangedSlot);
    connect(client, &MyTcpSocket::clientErrorSignal, this, &QMainServer::clientErrorSlot);
}

void QMainServer::sendDataToClient(int id, const QString &msg)
{
    qDebug() << "Send: " << msg;
    if (MyTcpSocket *client = findClient(id))
        client->write(msg.toLocal8Bit());
}

void QMainServer::receiveDataSLot(int id, const QByteArray &data)
{
    // The text ends at the first zero byte.
    if (findClient(id))
        emit recvCmdSignal(id, QString::fromLocal8Bit(data.constData()));
}

void QMainServer::clientStateChangedSlot(int id, QAbstractSocket::SocketState state)
{
    if (findClient(id))
        qDebug() << "Client: " << id << ", Socket State: " << state;
}

void QMainServer::clientErrorSlot(int id, QAbstractSocket::SocketError error)
{
    MyTcpSocket *client = findClient(id);
    if (!client)
        return;

    client->close();
    m_clients.removeOne(client);
    qDebug() << "Client: " << id << ", Socket Error: " << error;
}

MyTcpSocket *QMainServer::findClient(int id) const
{
    const auto found = std::find_if(m_clients.begin(), m_clients.end(),
                                    [id](const MyTcpSocket *client) { return client->id() == id; });
    return found == m_clients.end() ? nullptr : *found;
}
