/*
 * Offers sessions to C callers as integer handles. One Library object maps the handles to shared
 * sessions under a single mutex. Calls on a session go through withSession(), which finds it under
 * the lock but works on it without, so that a long read or connection attempt does not hold up the
 * other handles. PPCS_Initialize() must succeed first, or these calls return
 * ERROR_PPCS_NOT_INITIALIZED.
 */
#include "ppcs/ppcs_api.h"

#include "ppcs/session.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <map>
#include <memory>

using Ppcs::Endpoint;
using Ppcs::Session;

namespace {

constexpr uint32_t version = 0x01'00'00'00;
constexpr size_t maxSessions = 64;

struct Library
{
    std::mutex mutex;
    bool initialised = false;
    int32_t nextHandle = 0; // No handle is given out twice, so a stale one cannot reach another printer.
    std::map<int32_t, std::shared_ptr<Session>> sessions;
};

Library &library()
{
    // Built on the first call, and only once even if several threads make it together.
    static Library instance;
    return instance;
}

/// Makes the call outside the library's lock. The session outlives the call, even if it is closed meanwhile.
template <typename Call>
int32_t withSession(int32_t handle, bool argumentsValid, Call call)
{
    Library &state = library();
    std::unique_lock lock(state.mutex);
    if (!state.initialised)
        return ERROR_PPCS_NOT_INITIALIZED;
    const auto found = state.sessions.find(handle);
    if (found == state.sessions.end())
        return ERROR_PPCS_INVALID_SESSION_HANDLE;
    const std::shared_ptr<Session> session = found->second;
    lock.unlock();

    // The callers' lambdas use their pointers and sizes unchecked, and rely on not being run when
    // the arguments are invalid.
    return argumentsValid ? call(*session) : ERROR_PPCS_INVALID_PARAMETER;
}

int32_t addSession()
{
    Library &state = library();
    const std::lock_guard lock(state.mutex);
    if (!state.initialised)
        return ERROR_PPCS_NOT_INITIALIZED;
    // Sessions that are still connecting count too, so a 65th is refused until one is closed.
    if (state.sessions.size() >= maxSessions)
        return ERROR_PPCS_MAX_SESSION;
    state.sessions.emplace(state.nextHandle, std::make_shared<Session>());
    // Handles start at 0, which is therefore a valid one; only negative values are errors.
    return state.nextHandle++;
}

bool isInitialised()
{
    const std::lock_guard lock(library().mutex);
    return library().initialised;
}

std::optional<in_addr> lanAddress()
{
    ifaddrs *first = nullptr;
    if (getifaddrs(&first) != 0)
        return std::nullopt;
    const std::unique_ptr<ifaddrs, void (*)(ifaddrs *)> interfaces(first, freeifaddrs);

    for (const ifaddrs *each = first; each; each = each->ifa_next) {
        // Masking both flags and comparing with IFF_UP alone demands an interface that is up and
        // is not the loopback.
        const bool leadsOut = (each->ifa_flags & (IFF_UP | IFF_LOOPBACK)) == IFF_UP;
        // An interface without an address has a null pointer here.
        if (leadsOut && each->ifa_addr && each->ifa_addr->sa_family == AF_INET)
            return reinterpret_cast<const sockaddr_in *>(each->ifa_addr)->sin_addr;
    }
    return std::nullopt;
}

} // namespace

uint32_t PPCS_GetAPIVersion()
{
    return version;
}

int32_t PPCS_Initialize(const char *initString)
{
    Library &state = library();
    const std::lock_guard lock(state.mutex);
    if (state.initialised)
        return ERROR_PPCS_ALREADY_INITIALIZED;
    // Only the form of the string is checked, and the endpoint is not kept: PPCS_ConnectByServer()
    // parses its own. After a malformed string the library stays uninitialised, and the call can
    // be repeated.
    state.initialised = Endpoint::parse(initString).has_value();
    return state.initialised ? ERROR_PPCS_SUCCESSFUL : ERROR_PPCS_INVALID_PARAMETER;
}

int32_t PPCS_NetworkDetect(PpcsNetworkReport *report, uint16_t /*localPort*/)
{
    if (!isInitialised())
        return ERROR_PPCS_NOT_INITIALIZED;
    if (!report)
        return ERROR_PPCS_INVALID_PARAMETER;

    // With no server to ask, the computer's own interfaces are all that there is to go by.
    *report = {};
    // Finding no address is not an error: the report then stays zeroed.
    if (const std::optional<in_addr> address = lanAddress()) {
        report->internetReachable = 1;
        inet_ntop(AF_INET, &*address, report->lanAddress, sizeof report->lanAddress);
    }
    return ERROR_PPCS_SUCCESSFUL;
}

int32_t PPCS_ConnectByServer(const char *targetId, uint8_t /*options*/, uint16_t /*localPort*/, const char *initString)
{
    // The session is listed before it is open, so that PPCS_DeInitialize can end the attempt.
    const int32_t handle = addSession();
    if (handle < 0)
        return handle;

    const std::optional<Endpoint> endpoint = Endpoint::parse(initString);
    // If PPCS_DeInitialize() runs between the listing and this lookup, the handle is no longer
    // found and the attempt ends with that error.
    const int32_t result = withSession(handle, targetId != nullptr, [&](Session &session) {
        return endpoint ? session.open(*endpoint, targetId) : ERROR_PPCS_INVALID_PARAMETER;
    });
    if (result == ERROR_PPCS_SUCCESSFUL)
        return handle;
    // Frees the failed session's place among the 64. Its own result is ignored, so the caller gets
    // the reason why the attempt failed.
    PPCS_Close(handle);
    return result;
}

int32_t PPCS_Check(int32_t session, PpcsSessionReport *report)
{
    return withSession(session, report != nullptr, [&](Session &open) { return open.describe(*report); });
}

int32_t PPCS_Write(int32_t session, uint8_t channel, const char *bytes, int32_t size)
{
    const bool valid = channel < Session::channelCount && bytes && size >= 0;
    const int32_t result = withSession(session, valid, [&](Session &open) {
        // The size is converted only once it is known not to be negative; -1 would otherwise
        // become a huge length.
        return open.write(channel, {bytes, size_t(size)});
    });
    return result == ERROR_PPCS_SUCCESSFUL ? size : result;
}

int32_t PPCS_Check_Buffer(int32_t session, uint8_t channel, uint32_t *unsent, uint32_t *unread)
{
    return withSession(session, channel < Session::channelCount,
                       [&](Session &open) { return open.count(channel, unsent, unread); });
}

int32_t PPCS_Read(int32_t session, uint8_t channel, char *bytes, int32_t *size, uint32_t timeoutMs)
{
    // Stays 0 if the session is never reached, so that *size does not go on claiming the number
    // asked for.
    int32_t delivered = 0;
    const bool valid = channel < Session::channelCount && bytes && size && *size >= 0;
    const int32_t result = withSession(session, valid, [&](Session &open) {
        delivered = *size;
        return open.read(channel, bytes, delivered, std::chrono::milliseconds(timeoutMs));
    });
    // A null size has already made the call invalid, but this line runs all the same and needs its
    // own check.
    if (size)
        *size = delivered;
    return result;
}

int32_t PPCS_Close(int32_t session)
{
    return withSession(session, true, [&](Session &open) {
        open.close();
        // withSession() has let go of the mutex by now; it is not recursive, so locking it again
        // would otherwise deadlock. If two threads close the same handle at once, the later erase
        // finds nothing.
        const std::lock_guard lock(library().mutex);
        library().sessions.erase(session);
        return ERROR_PPCS_SUCCESSFUL;
    });
}

int32_t PPCS_DeInitialize()
{
    Library &state = library();
    const std::lock_guard lock(state.mutex);
    if (!state.initialised)
        return ERROR_PPCS_NOT_INITIALIZED;
    // The lock is held to the end, so no session can be added between the closing and the
    // clearing. A thread still inside a call keeps its session alive through its own reference.
    for (const auto &[handle, session] : state.sessions)
        session->close();
    state.sessions.clear();
    state.initialised = false;
    return ERROR_PPCS_SUCCESSFUL;
}
