#include "P2P/qp2psendwork.h"

#include "Common/trace.h"
#include "Common/transferresult.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstring>

namespace {

constexpr quint32 ackTimeoutMs = 20'000;
constexpr int stopped = -1;

// How often one frame is sent again, for each cause.
constexpr int maxResendsForFailedWrites = 4;
constexpr int maxResendsForLostAcks = 3;
constexpr int maxResendsOnRequest = 3;

} // namespace

int QP2PSendWork::sendHeaderCmd()
{
    const int session = m_sessionId.value();
    TV_LOG() << "gSessionID=" << session;
    return Link::sendCommand(session, P2pHeaderCmd{&m_clientId}.encode());
}

int QP2PSendWork::sendData(const char *data, int len, int type, int count, int pos)
{
    const bool needLevel = needsLevel();
    TV_LOG() << "Need Level: " << int(needLevel);
    if (needLevel)
        return withheldForLevelling;

    const TransferFrame frame{TransferFrameType(type), quint8(count), quint32(pos), QByteArray::fromRawData(data, len)};
    return deliver(frame.encode(), type == P2P_FRAME_END);
}

int QP2PSendWork::deliver(const QByteArray &frame, bool isEndFrame)
{
    int lostAcks = 0;
    int requests = 0;
    while (true) {
        if (const int written = writeFrame(frame); written < 0)
            return written;

        TransferAck ack;
        int size = TransferAck::size;
        QElapsedTimer timer;
        timer.start();
        const int read = readData(ack.bytes, size);
        TV_LOG() << "Read Data time: " << timer.elapsed() << "ms";

        if (read == ERROR_PPCS_SESSION_CLOSED_REMOTE || read == ERROR_PPCS_INVALID_SESSION_HANDLE)
            return read;
        if (isEndFrame)
            return read == ERROR_PPCS_TIME_OUT || read == ERROR_PPCS_SESSION_CLOSED_TIMEOUT ? 0 : read;

        // Whatever did not arrive would read as "accepted".
        if (read < 0 || size < TransferAck::size) {
            if (lostAcks++ == maxResendsForLostAcks)
                return ERROR_PPCS_TIME_OUT;
        } else {
            lostAcks = 0;
            if (!ack.asksForResend() || requests++ == maxResendsOnRequest)
                return ack.status();
        }
        if (const int restarted = restartConnectDevice(); restarted < 0)
            return restarted;
    }
}

int QP2PSendWork::writeFrame(const QByteArray &frame)
{
    for (int resends = 0;; ++resends) {
        const int session = m_sessionId.value();
        QElapsedTimer timer;
        timer.start();
        const int written = PPCS_Write(session, m_chData, frame.constData(), frame.size());
        TV_LOG() << "Write Data time: " << timer.elapsed() << "ms, m_sessionId: " << session
                 << ", m_chData: " << m_chData << ", size: " << frame.size();
        if (written >= 0)
            return written;

        const QString closed = Link::closedSessionText(written);
        TV_LOG() << (closed.isNull() ? failureText("PPCS_Write", written) : closed);
        if (written == ERROR_PPCS_SESSION_CLOSED_REMOTE)
            return written;
        if (const int restarted = restartConnectDevice(); restarted < 0)
            return restarted;
        if (resends == maxResendsForFailedWrites)
            return written;
    }
}

int QP2PSendWork::readData(char *buf, int &size)
{
    std::memset(buf, 0, TransferAck::size);
    const int read = PPCS_Read(m_sessionId.value(), m_chData, buf, &size, ackTimeoutMs);
    QCoreApplication::processEvents();

    if (read >= 0) {
        TV_LOG() << "Read Data: " << QByteArray(buf, qstrnlen(buf, TransferAck::size)).toHex() << ", Size: " << size
                 << ", ret: " << read;
        TV_LOG() << "ack: " << int(qint8(buf[TransferAck::statusOffset]));
    } else if (read == ERROR_PPCS_SESSION_CLOSED_REMOTE) {
        TV_LOG() << Link::closedSessionText(read);
    } else if (read == ERROR_PPCS_TIME_OUT) {
        TV_LOG() << "Session Closed TimeOUT: , read size: " << size;
    } else {
        TV_LOG() << failureText("PPCS_Read", read);
    }
    return read;
}

int QP2PSendWork::restartConnectDevice()
{
    QElapsedTimer timer;
    timer.start();
    m_sessionId.reset();
    TV_LOG() << "Close Time: " << timer.elapsed();

    if (needsLevel())
        return withheldForLevelling;

    const bool active = isActive();
    TV_LOG() << "restartConnectDevice: " << int(active);
    if (!active) {
        report(TRANSFER_RESULT_FAIL);
        return stopped;
    }

    const int connected = connectDevice();
    return connected < 0 ? connected : sendHeaderCmd();
}

int QP2PSendWork::connectDevice()
{
    TV_TRACE();
    QElapsedTimer timer;
    timer.start();
    const int connection = Link::connect(m_did, m_initString);
    TV_LOG() << "ConnectByServer Time: " << timer.elapsed();
    return m_sessionId.establish(connection);
}

QString QP2PSendWork::failureText(const char *call, int code) const
{
    return QStringLiteral("%1: session=%2, channel=%3, ret=%4 %5")
        .arg(call)
        .arg(m_sessionId.value())
        .arg(m_chData)
        .arg(code)
        .arg(getP2PErrorCodeInfo(code));
}
