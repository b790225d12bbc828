#include "P2P/qp2psendwork.h"

#include "Common/trace.h"
#include "Common/transferresult.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

QP2PSendWork::QP2PSendWork(const QString &sn, const QString &stationName, const QString &initString, const QString &did,
                           const QString &zipPath, const QString &userId, int sessionId, int channel,
                           const char *clientId, QObject *parent)
    : QObject(parent)
    , m_sessionId(sessionId)
    , m_chData(quint8(channel))
    , m_sn(sn)
    , m_did(did)
    , m_initString(initString)
    , m_zipPath(zipPath)
    , m_stationName(stationName)
    , m_userId(userId)
{
    std::copy_n(clientId, m_clientId.size(), m_clientId.begin());
    TV_LOG() << "m_sessionId: " << sessionId;
}

void QP2PSendWork::abandon()
{
    m_sessionId.revoke();
}

void QP2PSendWork::threadStatusChangedSlot(int active)
{
    TV_LOG() << "threadStatusChangedSlot: " << active;
    const QMutexLocker lock(&m_activeMutex);
    m_threadActive = active != 0;
}

void QP2PSendWork::isNeedLevelSlot(const QString &sn, int needLevel)
{
    if (sn != m_sn)
        return;
    const QMutexLocker lock(&m_needLevelMutex);
    m_needLevel = needLevel != 0;
}

bool QP2PSendWork::isActive() const
{
    if (m_sessionId.isRevoked())
        return false;
    const QMutexLocker lock(&m_activeMutex);
    return m_threadActive;
}

bool QP2PSendWork::needsLevel() const
{
    const QMutexLocker lock(&m_needLevelMutex);
    return m_needLevel;
}

void QP2PSendWork::doWork()
{
    TV_TRACE();
    m_activeMutex.lock();
    m_threadActive = true;
    m_activeMutex.unlock();
    QElapsedTimer timer;
    timer.start();

    const int written = sendHeaderCmd();
    TV_LOG() << "sendHeaderCmd ret: " << written;
    if (written < 0) {
        TV_LOG() << "sendHeaderCmd error.";
        checkErrorCode(written);
        return;
    }

    QFile file(m_zipPath);
    if (!open(file)) {
        report(TRANSFER_RESULT_FAIL);
        return;
    }

    const auto size = quint32(file.size());
    const QString md5 = fileMd5(m_zipPath);
    const QString fileLine = transferFileLine(m_zipPath, md5);
    if (!sendHeader({QFileInfo(m_zipPath).fileName(), size, md5, m_stationName, m_userId, m_clientId}, fileLine))
        return;

    const std::optional<Progress> progress = sendChunks(file, size);
    file.close();
    if (progress)
        finish(*progress, size, timer, fileLine);
    else
        report(TRANSFER_RESULT_FAIL, fileLine);
}

bool QP2PSendWork::open(QFile &file)
{
    if (!file.exists())
        TV_LOG() << "Not Found: " << m_zipPath;
    else if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        TV_LOG() << "Open Failed: " << m_zipPath;
    else if (file.size() > maxTransferSize)
        TV_LOG() << "Too Large: " << m_zipPath;
    else
        return true;
    return false;
}

bool QP2PSendWork::sendHeader(const TransferHeader &header, const QString &fileLine)
{
    // The user id counts among the credentials.
    TransferHeader loggable = header;
    loggable.userId.clear();
    TV_LOG() << "Start to transfer file:" << m_zipPath;
    TV_LOG() << "headerStr: " << loggable.text();

    const QByteArray headerStr = header.text().toUtf8() + '\0';
    const int result = sendData(headerStr.constData(), headerStr.size(), P2P_FRAME_HEADER, 0, 0);
    if (result < 0) {
        TV_LOG() << "headerStr error.";
        checkErrorCode(result);
        return false;
    }

    TV_LOG() << "Send Header: " << loggable.text();
    if (result != TransferAck::accepted)
        report(TRANSFER_RESULT_FAIL, fileLine);
    return result == TransferAck::accepted;
}

std::optional<QP2PSendWork::Progress> QP2PSendWork::sendChunks(QFile &file, qint64 size)
{
    QByteArray chunk(TRANSFER_CHUNK_SIZE, '\0');
    Progress progress;
    for (int count = 0; !file.atEnd(); ++count) {
        const qint64 length = file.read(chunk.data(), chunk.size());
        if (length <= 0) {
            TV_LOG() << "ft_Test - fread failed: file DataSize=0, No Data!!";
            return std::nullopt;
        }

        progress.lastResult = sendData(chunk.constData(), int(length), P2P_FRAME_DATA, count, int(progress.sent));
        TV_LOG() << "PPCS ACK: " << progress.lastResult << ", count: " << count + 1;
        if (progress.lastResult < 0)
            break;

        progress.sent += length;
        emit p2pTransferFileValueSignal(transferPercent(progress.sent, size));
        TV_LOG() << "P2P send size: " << progress.sent;
    }
    return progress;
}

void QP2PSendWork::finish(const Progress &progress, qint64 size, const QElapsedTimer &timer, const QString &fileLine)
{
    // An end frame that seems lost may well have arrived, so it fails the transfer only if we held it back ourselves:
    // for levelling, or because of a stop, which has been reported by now.
    const bool withheld = sendData("", 0, P2P_FRAME_END, 0, 0) == withheldForLevelling || hasReported();
    TV_LOG() << "Transfer File Finished!";

    const QString statistics = transferStatisticsLine(size, progress.sent, timer.elapsed(), progress.lastResult);
    TV_LOG() << "\nFile Transfer done!!" << statistics;
    if (progress.lastResult >= 0 && progress.sent == size && !withheld)
        report(TRANSFER_RESULT_OK, statistics + ", " + fileLine);
    else
        report(TRANSFER_RESULT_FAIL, fileLine);
}

void QP2PSendWork::checkErrorCode(int code)
{
    const bool needLevel = needsLevel();
    TV_LOG() << "sendHeaderCmd ret: " << code << ", m_needLevel: " << int(needLevel);
    report(needLevel ? TRANSFER_RESULT_NEED_LEVEL : QString::number(code));
}

void QP2PSendWork::report(const QString &result, const QString &message)
{
    m_reported = true;
    emit writeFileResultSignal(m_sn, result, message);
}
