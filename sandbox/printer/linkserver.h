#pragma once

#include <QHash>
#include <QThread>

#include <atomic>
#include <functional>

class QTcpServer;
class QTcpSocket;

namespace Sandbox {

/// The printer's end of one link session. It belongs to its server's thread, and deletes itself when it is closed.
class LinkSession : public QObject
{
    Q_OBJECT

public:
    /// What has arrived on the channel. Whoever reads from it removes what was read.
    QByteArray &received(int channel) { return m_received[channel]; }

    void send(int channel, const QByteArray &bytes);

    /// Closes the session, once what was sent has left.
    void close();

    bool isOpen() const;

private:
    friend class LinkServer;

    LinkSession(QTcpSocket *socket, QObject *parent);

    /// Sorts the whole packets that have arrived into their channels.
    void takePackets();

    QTcpSocket *const m_socket;
    QHash<int, QByteArray> m_received;
    bool m_admitted = false;
};

/// Accepts the link library's sessions on a free loopback port. It serves them from a thread of its own, on which it
/// also calls the two functions. Its members may be called from any other thread.
class LinkServer
{
public:
    /// Whether to let in whoever asks for this "id:key".
    using Admit = std::function<bool(const QString &targetId)>;

    /// Called whenever bytes have arrived.
    using Serve = std::function<void(LinkSession &session)>;

    LinkServer(Admit admit, Serve serve);
    ~LinkServer();
    Q_DISABLE_COPY_MOVE(LinkServer)

    /// The init string with which the link library finds this server.
    QString address() const { return m_address; }

    /// Serves every open session once more, as if bytes had arrived.
    void serveAgain();

    int admittedSessions() const { return m_admittedSessions; }
    int openSessions() const { return m_openSessions; }

private:
    void accept();
    void read(LinkSession &session);
    void greet(LinkSession &session);

    const Admit m_admit;
    const Serve m_serve;
    QThread m_thread;
    QTcpServer *const m_listener;
    QString m_address;
    std::atomic<int> m_admittedSessions = 0;
    std::atomic<int> m_openSessions = 0;
};

} // namespace Sandbox
