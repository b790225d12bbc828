#pragma once

#include "ppcs/ppcs_api.h"

#include <QDeadlineTimer>
#include <QString>

/// The steps with which every transfer class uses the link library.
namespace Link {

constexpr int noSession = -99;

constexpr quint8 commandChannel = 0;
constexpr quint8 dataChannel = 1;
constexpr quint8 textChannel = 4; ///< the earlier path's header text and replies

enum class NetworkDetail { Reachability, WanAddress };

struct Outcome
{
    int code = ERROR_PPCS_SUCCESSFUL;
    QString failure; ///< for the caller to log
};

/// Initialises the library if need be, and logs what it finds out about the network.
Outcome prepare(const QString &initString, NetworkDetail detail);

/// Returns the new session's handle, or a negative code.
int connect(const QString &did, const QString &initString);

/// Checks a new session and logs its particulars. Returns the check's result.
int inspect(int session);

/// Ends every session of the process. Each SessionHandle forgets its handle.
int deinitialise();

/// The same, unless a SessionHandle holds a session: one printer's failure must not cut another's transfer short.
bool deinitialiseIfUnused();

/// Writes on the command channel, and gives the bytes some time to leave. Returns the write's result.
int sendCommand(int session, const QByteArray &command);

/// Waits while the channel has unsent bytes, and returns whether none is left. It gives up at the deadline, when the
/// library fails, and when the thread is interrupted.
bool drain(int session, quint8 channel, QDeadlineTimer deadline = QDeadlineTimer::Forever);

QString connectFailureText(int code);
QString writeFailureText(int session, quint8 channel, int code);

/// The log's words for a session that the printer closed or that timed out; a null text for any other code.
QString closedSessionText(int code);

/// Owns a session, and closes it exactly once. The library may give a number out again, so the handle is forgotten as
/// soon as it is closed or the library is de-initialised. Safe to use from several threads.
class SessionHandle
{
public:
    explicit SessionHandle(int handle = noSession);
    ~SessionHandle();
    Q_DISABLE_COPY_MOVE(SessionHandle)

    /// Negative while there is no session: the code of the last failed attempt, or noSession.
    int value() const;

    /// Closes the session that is held, and holds this one.
    void reset(int handle = noSession);

    /// Hands the session over without closing it.
    [[nodiscard]] int release();

    /// Takes what connect() returned. Returns 0 if that is a session fit for use; otherwise the code of the failure,
    /// with nothing left open.
    int establish(int connection);

    /// Closes the session, and any that is handed in later.
    void revoke();
    bool isRevoked() const;

private:
    friend int deinitialise();
    friend bool deinitialiseIfUnused();

    int m_handle = noSession;
    bool m_revoked = false;
};

} // namespace Link
