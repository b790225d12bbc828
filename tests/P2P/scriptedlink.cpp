#include "tests/P2P/scriptedlink.h"

#include "ppcs/ppcs_api.h"

#include <utility>

ScriptedLink scripted;

namespace {

template <typename Entry>
Entry next(QList<Entry> &script)
{
    return script.isEmpty() ? Entry() : script.takeFirst();
}

} // namespace

uint32_t PPCS_GetAPIVersion()
{
    return 0x01'02'03'FF;
}

int32_t PPCS_Initialize(const char * /*initString*/)
{
    return std::exchange(scripted.initialised, true) ? ERROR_PPCS_ALREADY_INITIALIZED : ERROR_PPCS_SUCCESSFUL;
}

int32_t PPCS_NetworkDetect(PpcsNetworkReport * /*report*/, uint16_t /*localPort*/)
{
    return ERROR_PPCS_SUCCESSFUL;
}

int32_t PPCS_ConnectByServer(const char * /*targetId*/, uint8_t /*options*/, uint16_t /*localPort*/,
                             const char * /*initString*/)
{
    ++scripted.connectCalls;
    if (const int failure = scripted.initialised ? next(scripted.connects) : ERROR_PPCS_NOT_INITIALIZED)
        return failure;
    int handle = 0;
    while (scripted.openSessions.contains(handle))
        ++handle;
    scripted.openSessions << handle;
    scripted.mostOpenSessions = qMax(scripted.mostOpenSessions, scripted.openSessions.size());
    return handle;
}

int32_t PPCS_Check(int32_t /*session*/, PpcsSessionReport * /*report*/)
{
    return next(scripted.checks);
}

int32_t PPCS_Write(int32_t session, uint8_t channel, const char *bytes, int32_t size)
{
    if (!scripted.openSessions.contains(session))
        return ERROR_PPCS_INVALID_SESSION_HANDLE;
    scripted.written[channel] << QByteArray(bytes, size);
    const int result = next(scripted.writes[channel]);
    return result == 0 ? size : result;
}

int32_t PPCS_Check_Buffer(int32_t /*session*/, uint8_t channel, uint32_t *unsent, uint32_t * /*unread*/)
{
    const ScriptedLink::Backlog backlog = next(scripted.backlogs[channel]);
    *unsent = backlog.unsent;
    return backlog.result;
}

int32_t PPCS_Read(int32_t /*session*/, uint8_t /*channel*/, char *bytes, int32_t *size, uint32_t /*timeoutMs*/)
{
    constexpr int statusOffset = 12;
    if (scripted.duringRead)
        scripted.duringRead(scripted.reads);
    ++scripted.reads;

    const ScriptedLink::Answer answer = next(scripted.answers);
    *size = answer.size;
    bytes[statusOffset] = char(answer.status);
    return answer.result;
}

int32_t PPCS_Close(int32_t session)
{
    if (!scripted.openSessions.remove(session))
        ++scripted.strayCloses;
    return ERROR_PPCS_SUCCESSFUL;
}

int32_t PPCS_DeInitialize()
{
    scripted.initialised = false;
    scripted.openSessions.clear();
    return ERROR_PPCS_SUCCESSFUL;
}
