/*
 * Runs a loopback TCP server on its own thread and sorts each connection's packets into byte
 * buffers by channel. Whatever arrives leads to read(), which first takes the whole packets from
 * the socket and then hands the session to the serve function or, until it is admitted, to
 * greet(). Sessions are children of the listener and die with it at the latest. The counters that
 * other threads read are atomic.
 */
#include "sandbox/printer/linkserver.h"

#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>

namespace Sandbox {

namespace {

// A packet is its channel (1 byte), its payload's size (2 bytes) and the payload.
constexpr int packetHeadSize = 3;
constexpr int maxPayloadSize = 0xFFFF;
constexpr int greetingChannel = 255;

} // namespace

LinkSession::LinkSession(QTcpSocket *socket, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
{
    socket->setParent(this);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // Deletion waits for the event loop, so a session is not destroyed in the middle of a call
    // that found its socket closed.
    connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
}

void LinkSession::send(int channel, const QByteArray &bytes)
{
    if (!isOpen())
        return;
    // 70000 bytes leave as two packets, of 65535 and 4465; empty input sends nothing.
    for (int start = 0; start < bytes.size(); start += maxPayloadSize) {
        const QByteArray payload = bytes.mid(start, maxPayloadSize);
        // All three bytes get the channel, and the size then overwrites the last two.
        QByteArray head(packetHeadSize, char(channel));
        qToLittleEndian<quint16>(payload.size(), head.data() + 1);
        m_socket->write(head + payload);
    }
    m_socket->flush();
}

void LinkSession::close()
{
    m_socket->disconnectFromHost();
}

bool LinkSession::isOpen() const
{
    return m_socket->state() == QAbstractSocket::ConnectedState;
}

void LinkSession::takePackets()
{
    while (m_socket->bytesAvailable() >= packetHeadSize) {
        // Only peeked at, so that the head is still there for the next call if the payload is not
        // yet complete.
        const QByteArray head = m_socket->peek(packetHeadSize);
        const int size = qFromLittleEndian<quint16>(head.constData() + 1);
        if (m_socket->bytesAvailable() < packetHeadSize + size)
            return;
        m_socket->skip(packetHeadSize);
        m_received[quint8(head.front())] += m_socket->read(size);
    }
}

LinkServer::LinkServer(Admit admit, Serve serve)
    : m_admit(std::move(admit))
    , m_serve(std::move(serve))
    , m_listener(new QTcpServer)
{
    m_listener->setProxy(QNetworkProxy::NoProxy);
    // Listening starts before the move to the thread, so the port is known when the constructor
    // returns.
    if (!m_listener->listen(QHostAddress::LocalHost))
        qFatal("The printer's link cannot listen: %s", qPrintable(m_listener->errorString()));
    m_address = QStringLiteral("127.0.0.1:%1").arg(m_listener->serverPort());

    m_listener->moveToThread(&m_thread);
    QObject::connect(m_listener, &QTcpServer::newConnection, m_listener, [this] { accept(); });
    QObject::connect(&m_thread, &QThread::finished, m_listener, &QObject::deleteLater);
    m_thread.start();
}

LinkServer::~LinkServer()
{
    // The listener and its sessions are deleted as the thread ends, and their handlers use this
    // object, so it must wait.
    m_thread.quit();
    m_thread.wait();
}

void LinkServer::serveAgain()
{
    QMetaObject::invokeMethod(m_listener, [this] {
        for (LinkSession *session : m_listener->findChildren<LinkSession *>())
            read(*session);
    });
}

void LinkServer::accept()
{
    while (QTcpSocket *socket = m_listener->nextPendingConnection()) {
        auto *session = new LinkSession(socket, m_listener);
        QObject::connect(socket, &QTcpSocket::readyRead, session, [this, session] { read(*session); });
    }
}

void LinkServer::read(LinkSession &session)
{
    // serveAgain() can meet a session that is closing but not yet deleted.
    if (!session.isOpen())
        return;
    session.takePackets();
    if (session.m_admitted)
        m_serve(session);
    else
        greet(session);
}

void LinkServer::greet(LinkSession &session)
{
    // The bytes at hand are taken for the whole id; nothing waits for more.
    const QByteArray targetId = session.m_received.take(greetingChannel);
    if (targetId.isEmpty())
        return;

    session.m_admitted = m_admit(QString::fromUtf8(targetId));
    if (session.m_admitted) {
        ++m_admittedSessions;
        ++m_openSessions;
        QObject::connect(&session, &QObject::destroyed, [this] { --m_openSessions; });
    }
    // One byte answers: 0 lets the session in, 1 turns it away. It goes before close(), since
    // send() drops everything once the session is not open.
    session.send(greetingChannel, QByteArray(1, session.m_admitted ? 0 : 1));
    if (!session.m_admitted)
        session.close();
}

} // namespace Sandbox
