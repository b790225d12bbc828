#pragma once

// The link to a printer: sessions, each of which carries several independent byte streams, its channels.
// Every call may be made from any thread. Texts are UTF-8 and end with a zero byte.

#include <netinet/in.h>

#include <cstddef>
#include <cstdint>

enum PpcsResult : int32_t {
    ERROR_PPCS_SUCCESSFUL = 0,
    ERROR_PPCS_NOT_INITIALIZED = -1,
    ERROR_PPCS_ALREADY_INITIALIZED = -2,
    ERROR_PPCS_TIME_OUT = -3,
    ERROR_PPCS_INVALID_ID = -4,
    ERROR_PPCS_INVALID_PARAMETER = -5,
    ERROR_PPCS_DEVICE_NOT_ONLINE = -6,
    ERROR_PPCS_FAIL_TO_RESOLVE_NAME = -7,
    ERROR_PPCS_INVALID_PREFIX = -8,
    ERROR_PPCS_ID_OUT_OF_DATE = -9,
    ERROR_PPCS_NO_RELAY_SERVER_AVAILABLE = -10,
    ERROR_PPCS_INVALID_SESSION_HANDLE = -11,
    ERROR_PPCS_SESSION_CLOSED_REMOTE = -12,
    ERROR_PPCS_SESSION_CLOSED_TIMEOUT = -13,
    ERROR_PPCS_SESSION_CLOSED_CALLED = -14,
    ERROR_PPCS_REMOTE_SITE_BUFFER_FULL = -15,
    ERROR_PPCS_USER_LISTEN_BREAK = -16,
    ERROR_PPCS_MAX_SESSION = -17,
    ERROR_PPCS_UDP_PORT_BIND_FAILED = -18,
    ERROR_PPCS_USER_CONNECT_BREAK = -19,
    ERROR_PPCS_SESSION_CLOSED_INSUFFICIENT_MEMORY = -20,
    ERROR_PPCS_INVALID_APILICENSE = -21,
    ERROR_PPCS_FAIL_TO_CREATE_THREAD = -22,
};

/// What is known of this computer's network.
struct PpcsNetworkReport
{
    int8_t internetReachable = 0;
    int8_t serverResolved = 0;
    int8_t serverAnswered = 0;
    int8_t natKind = 0; ///< 0 when it is not known
    char lanAddress[16] = {};
    char wanAddress[16] = {};
};

/// What is known of an open session.
struct PpcsSessionReport
{
    int32_t socket = 0;
    sockaddr_in peerAddress = {};
    sockaddr_in lanAddress = {};
    sockaddr_in wanAddress = {};
    uint32_t secondsConnected = 0;
    char peerId[25] = {};
    int8_t relayed = 0;
};

// A library that is put in this one's place fills the same bytes.
static_assert(offsetof(PpcsNetworkReport, lanAddress) == 4 && offsetof(PpcsNetworkReport, wanAddress) == 20);
static_assert(offsetof(PpcsSessionReport, secondsConnected) == 52 && offsetof(PpcsSessionReport, relayed) == 81);

#pragma GCC visibility push(default)
extern "C" {

/// Four numbers, one in each byte, the most significant first.
uint32_t PPCS_GetAPIVersion();

/// The init string tells the library where to look for a printer. Ours reads it as "host:port".
int32_t PPCS_Initialize(const char *initString);

int32_t PPCS_NetworkDetect(PpcsNetworkReport *report, uint16_t localPort);

/// Opens a session and returns its handle, or a negative result. The target is "id" or "id:key".
int32_t PPCS_ConnectByServer(const char *targetId, uint8_t options, uint16_t localPort, const char *initString);

/// Succeeds while the session is open at both ends.
int32_t PPCS_Check(int32_t session, PpcsSessionReport *report);

/// Queues the bytes without waiting. Returns their number, or a negative result.
int32_t PPCS_Write(int32_t session, uint8_t channel, const char *bytes, int32_t size);

/// Counts the channel's bytes that are not yet sent, and those that wait to be read. Either pointer may be null.
int32_t PPCS_Check_Buffer(int32_t session, uint8_t channel, uint32_t *unsent, uint32_t *unread);

/// Waits for *size bytes, and leaves in *size how many it delivered: fewer only when it fails.
int32_t PPCS_Read(int32_t session, uint8_t channel, char *bytes, int32_t *size, uint32_t timeoutMs);

/// Drops what is not yet sent, and ends the reads that wait on the session.
int32_t PPCS_Close(int32_t session);

/// Closes every session, and ends the connection attempts that are under way.
int32_t PPCS_DeInitialize();
}
#pragma GCC visibility pop
