#include "P2P/transferutilities.h"

#include "Common/filedigest.h"
#include "Common/trace.h"

#include <QDateTime>
#include <QThread>

namespace {

// From 0 downwards.
constexpr const char *resultWords[] = {
    "SUCCESSFUL",
    "NOT_INITIALIZED",
    "ALREADY_INITIALIZED",
    "TIME_OUT",
    "INVALID_ID",
    "INVALID_PARAMETER",
    "DEVICE_NOT_ONLINE",
    "FAIL_TO_RESOLVE_NAME",
    "INVALID_PREFIX",
    "ID_OUT_OF_DATE",
    "NO_RELAY_SERVER_AVAILABLE",
    "INVALID_SESSION_HANDLE",
    "SESSION_CLOSED_REMOTE",
    "SESSION_CLOSED_TIMEOUT",
    "SESSION_CLOSED_CALLED",
    "REMOTE_SITE_BUFFER_FULL",
    "USER_LISTEN_BREAK",
    "MAX_SESSION",
    "UDP_PORT_BIND_FAILED",
    "USER_CONNECT_BREAK",
    "SESSION_CLOSED_INSUFFICIENT_MEMORY",
    "INVALID_APILICENSE",
    "FAIL_TO_CREATE_THREAD",
};

} // namespace

QString linkResultName(int code)
{
    if (code > 0)
        return QStringLiteral("NoError");
    if (code <= -int(std::size(resultWords)))
        return QStringLiteral("Unknown, something is wrong!");
    return QStringLiteral("ERROR_PPCS_") + resultWords[-code];
}

QString TransferUtilities::fileMd5(const QString &path)
{
    TV_TRACE();
    return md5OfFile(path);
}

qint64 TransferUtilities::fsize(FILE *stream)
{
    TV_TRACE();
    fpos_t position;
    if (!stream || fgetpos(stream, &position) != 0)
        return -1;
    const qint64 size = fseek(stream, 0, SEEK_END) == 0 ? ftell(stream) : -1;
    fsetpos(stream, &position);
    return size;
}

qint64 TransferUtilities::getTickCount()
{
    return QDateTime::currentMSecsSinceEpoch();
}

void TransferUtilities::mSleep(int milliseconds)
{
    QThread::msleep(qMax(milliseconds, 0));
}

QString TransferUtilities::getP2PErrorCodeInfo(int code)
{
    TV_TRACE();
    const QString name = linkResultName(code);
    TV_LOG() << name;
    return name;
}
