/*
 * Wraps the process-wide PPCS library for the transfer classes. prepare() initialises it,
 * connect() opens a session, and SessionHandle::establish() takes that over, checks it and closes
 * it if the check fails; sendCommand() and drain() then work on the open session. The handles
 * enter themselves in one shared set, so that de-initialising can see or clear them all. The set's
 * mutex is not recursive: code that holds it must not call value(), reset() or other members that
 * lock it.
 */
#include "P2P/linksession.h"

#include "Common/trace.h"
#include "P2P/transferutilities.h"

#include <QMutex>
#include <QSet>
#include <QThread>

#include <arpa/inet.h>

#include <utility>

namespace Link {

namespace {

constexpr quint8 connectOptions = 0x7E;
constexpr quint16 anyLocalPort = 0;
constexpr int drainPollMs = 1;
constexpr int commandDrainLimitMs = 20'000;
constexpr const char *natKinds[] = {"Unknow", "TP-Restricted Cone", "Port-Restricted Cone", "Symmetric"};

/// The library's state belongs to the whole process, and so does the list of those who hold a session in it.
struct Holders
{
    QMutex mutex; ///< also guards the members of every SessionHandle
    QSet<SessionHandle *> all;
};

// Built on first use, which C++ makes thread-safe. As the SessionHandle constructor calls it, the
// set also outlives handles with static storage.
Holders &holders()
{
    static Holders instance;
    return instance;
}

// The field may fill its array without a closing zero, so the length is bounded by the array's
// size.
template <size_t size>
QString textOf(const char (&field)[size])
{
    return QString::fromUtf8(field, qstrnlen(field, size));
}

QString textOf(const sockaddr_in &address)
{
    char dotted[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address.sin_addr, dotted, sizeof dotted);
    return textOf(dotted) + ':' + QString::number(ntohs(address.sin_port));
}

void logVersion()
{
    // One byte for each part, the highest first: 0x04020500 is logged as 4.2.5.0.
    const quint32 version = PPCS_GetAPIVersion();
    TV_LOG() << "API Version: P2P API Version: " << (version >> 24) << '.' << (version >> 16 & 0xFF) << '.'
             << (version >> 8 & 0xFF) << '.' << (version & 0xFF);
}

void logNetwork(const PpcsNetworkReport &network, NetworkDetail detail)
{
    // The number comes from the library, so it is checked against the table before it serves as an
    // index.
    if (network.natKind >= 0 && size_t(network.natKind) < std::size(natKinds))
        TV_LOG() << "Local NAT Type         : " << natKinds[network.natKind];
    if (detail == NetworkDetail::Reachability) {
        TV_LOG() << "Internet Reachable: " << int(network.internetReachable);
        TV_LOG() << "P2P Server IP resolved: " << int(network.serverResolved);
        TV_LOG() << "P2P Server Hello: " << int(network.serverAnswered);
        TV_LOG() << "NAT type: " << int(network.natKind);
    } else {
        TV_LOG() << "My Wan Ip: " << textOf(network.wanAddress);
    }
    TV_LOG() << "My Lan IP : " << textOf(network.lanAddress);
    TV_LOG() << "-------------------------------------------";
}

void logSession(const PpcsSessionReport &session)
{
    TV_LOG() << "----------- Session Ready: -" << (session.relayed ? "RLY" : "P2P") << " -----------";
    TV_LOG() << "Socket : " << session.socket;
    TV_LOG() << "Remote Addr : " << textOf(session.peerAddress);
    TV_LOG() << "My Lan Addr : " << textOf(session.lanAddress);
    TV_LOG() << "My Wan Addr : " << textOf(session.wanAddress);
    TV_LOG() << "Connection time : " << session.secondsConnected << "second before";
    // The id itself is a credential.
    TV_LOG() << "DID : ";
}

} // namespace

Outcome prepare(const QString &initString, NetworkDetail detail)
{
    logVersion();

    int code = PPCS_Initialize(initString.toUtf8().constData());
    // Another transfer in this process may have initialised the library already, which is as good
    // as success here.
    if (code != ERROR_PPCS_SUCCESSFUL && code != ERROR_PPCS_ALREADY_INITIALIZED) {
        const QString name = TransferUtilities::getP2PErrorCodeInfo(code);
        return {code, QStringLiteral("PPCS_Initialize failed! ret=%1: %2").arg(code).arg(name)};
    }

    PpcsNetworkReport network;
    code = PPCS_NetworkDetect(&network, anyLocalPort);
    if (code < 0)
        return {code, QStringLiteral("PPCS_NetworkDetect failed: ret=%1").arg(code)};
    logNetwork(network, detail);
    return {};
}

int connect(const QString &did, const QString &initString)
{
    // The UTF-8 copies live until the end of this statement, which covers the whole call.
    return PPCS_ConnectByServer(did.toUtf8().constData(), connectOptions, anyLocalPort,
                                initString.toUtf8().constData());
}

// A session that fails the check stays open; closing it is up to the caller, as establish() does.
int inspect(int session)
{
    TV_LOG(Trace::Echo) << "Connect Success!! gSessionId=" << session;
    PpcsSessionReport report;
    const int code = PPCS_Check(session, &report);
    if (code == ERROR_PPCS_SUCCESSFUL)
        logSession(report);
    return code;
}

// The handles are cleared under the same lock that covers the library's end. Otherwise one of them
// could later close a number that by then belongs to a new session.
int deinitialise()
{
    const QMutexLocker lock(&holders().mutex);
    for (SessionHandle *holder : qAsConst(holders().all))
        holder->m_handle = noSession;
    return PPCS_DeInitialize();
}

// The test and the de-initialisation share one lock, so no handle can take up a session in
// between. Sessions count only once a SessionHandle holds them.
bool deinitialiseIfUnused()
{
    const QMutexLocker lock(&holders().mutex);
    for (const SessionHandle *holder : qAsConst(holders().all)) {
        if (holder->m_handle >= 0)
            return false;
    }
    PPCS_DeInitialize();
    return true;
}

// The result tells what the library accepted, not what arrived: the wait ends after 20 seconds at
// the latest, and its outcome is not passed on.
int sendCommand(int session, const QByteArray &command)
{
    const int written = PPCS_Write(session, commandChannel, command.constData(), command.size());
    if (written < 0)
        TV_LOG() << writeFailureText(session, commandChannel, written);
    else
        drain(session, commandChannel, QDeadlineTimer(commandDrainLimitMs));
    return written;
}

bool drain(int session, quint8 channel, QDeadlineTimer deadline)
{
    quint32 unsent = 0;
    // The buffer is queried before the deadline is tested, so an expired deadline still gets one
    // query. The sleep keeps the loop from occupying a processor core.
    while (PPCS_Check_Buffer(session, channel, &unsent, nullptr) == ERROR_PPCS_SUCCESSFUL && unsent != 0
           && !deadline.hasExpired() && !QThread::currentThread()->isInterruptionRequested())
        QThread::msleep(drainPollMs);
    return unsent == 0;
}

QString connectFailureText(int code)
{
    return QStringLiteral("Connect failed: %1  [%2]").arg(code).arg(TransferUtilities::getP2PErrorCodeInfo(code));
}

QString writeFailureText(int session, quint8 channel, int code)
{
    return QStringLiteral("PPCS_Write: gSessionID=%1,   CH=%2, ret=%3,    [%4]")
        .arg(session)
        .arg(channel)
        .arg(code)
        .arg(TransferUtilities::getP2PErrorCodeInfo(code));
}

QString closedSessionText(int code)
{
    switch (code) {
    case ERROR_PPCS_SESSION_CLOSED_REMOTE:
        return QStringLiteral("Session Remote Close!!");
    case ERROR_PPCS_SESSION_CLOSED_TIMEOUT:
        return QStringLiteral("Session Closed TimeOUT!!");
    default:
        return {};
    }
}

SessionHandle::SessionHandle(int handle)
    : m_handle(handle)
{
    const QMutexLocker lock(&holders().mutex);
    holders().all.insert(this);
}

SessionHandle::~SessionHandle()
{
    // reset() takes the lock itself, so it runs before the lock below. Leaving the set afterwards
    // keeps deinitialise() from writing to a destroyed object.
    reset();
    const QMutexLocker lock(&holders().mutex);
    holders().all.remove(this);
}

int SessionHandle::value() const
{
    // The lock protects the read, not the session: another thread may close it as soon as this
    // returns.
    const QMutexLocker lock(&holders().mutex);
    return m_handle;
}

void SessionHandle::reset(int handle)
{
    const QMutexLocker lock(&holders().mutex);
    // Negative values are failure codes or noSession. They are stored for value() to report, but
    // never passed to PPCS_Close().
    if (m_handle >= 0)
        PPCS_Close(m_handle);
    m_handle = handle;
    // A connection attempt may finish after revoke(). Its session is closed at once here, and
    // noSession is held instead.
    if (m_revoked && m_handle >= 0)
        PPCS_Close(std::exchange(m_handle, noSession));
}

// From here on deinitialiseIfUnused() no longer sees the session, and the caller has to close it
// or give it to another handle.
int SessionHandle::release()
{
    const QMutexLocker lock(&holders().mutex);
    return std::exchange(m_handle, noSession);
}

int SessionHandle::establish(int connection)
{
    // Closes the previous session and stores a failure code too, so this handle does not count as
    // a user when deinitialiseIfUnused() looks.
    reset(connection);
    if (connection < 0) {
        TV_LOG() << connectFailureText(connection);
        if (deinitialiseIfUnused())
            TV_LOG() << "PPCS_DeInitialize() done!!";
        return connection;
    }

    // Uses value() instead of the argument, because a revoked handle has already closed that
    // number and now holds -99.
    const int code = inspect(value());
    if (code != ERROR_PPCS_SUCCESSFUL)
        reset();
    return code;
}

void SessionHandle::revoke()
{
    QMutexLocker lock(&holders().mutex);
    // Set before the session is closed: a reset() from another thread in between sees the flag and
    // closes its own session. The lock is released because reset() takes it again.
    m_revoked = true;
    lock.unlock();
    reset();
}

bool SessionHandle::isRevoked() const
{
    const QMutexLocker lock(&holders().mutex);
    return m_revoked;
}

} // namespace Link
