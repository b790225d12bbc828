#include "P2P/qp2pbreakpoint.h"

#include "Common/trace.h"
#include "P2P/qp2psendwork.h"

#include <QUuid>

#include <algorithm>
#include <utility>

QP2PBreakPointCtrl::QP2PBreakPointCtrl(QObject *parent)
    : QObject(parent)
{
    connect(&m_writeThread, &QThread::finished, this, &QP2PBreakPointCtrl::threadFinished, Qt::QueuedConnection);
}

QP2PBreakPointCtrl::~QP2PBreakPointCtrl()
{
    shutDown();
    exitSendThread();
    m_writeThread.wait();
}

void QP2PBreakPointCtrl::shutDown()
{
    const QMutexLocker lock(&m_mutex);
    gSessionId.revoke();
    m_finishedSession.revoke();
    if (m_sendWork)
        m_sendWork->abandon();
    // Nothing else ends a connection attempt.
    Link::deinitialiseIfUnused();
}

void QP2PBreakPointCtrl::setHttpDatas(const ReplyMap &map)
{
    TV_TRACE();
    const QMutexLocker lock(&m_mutex);
    m_cmdMaps = map;
    TV_LOG() << "m_cmdMaps: " << m_cmdMaps;
}

void QP2PBreakPointCtrl::setSn(const QString &sn, const Replies &replies)
{
    TV_TRACE();
    const QMutexLocker lock(&m_mutex);
    m_credentials.setSerial(sn);
    m_credentials.pick(replies, liveInitStringKey);
}

void QP2PBreakPointCtrl::setSn(const QString &sn)
{
    TV_TRACE();
    const QMutexLocker lock(&m_mutex);
    m_credentials.setSerial(sn);
    if (!m_cmdMaps)
        return;
    TV_LOG() << "m_cmdMaps: " << m_cmdMaps;
    m_credentials.pick(*m_cmdMaps, earlierInitStringKey);
}

LinkCredentials QP2PBreakPointCtrl::chosenPrinter() const
{
    const QMutexLocker lock(&m_mutex);
    return m_credentials;
}

int QP2PBreakPointCtrl::initP2P(char mode, const QString &clientId)
{
    TV_TRACE();
    return setUpSession(mode, clientId.toUtf8(), Link::NetworkDetail::Reachability);
}

int QP2PBreakPointCtrl::initP2P(const QString &did, const QString &initString, const QString &license,
                                const QString &dsk, const QString &sn, char mode)
{
    TV_TRACE();
    QMutexLocker lock(&m_mutex);
    m_credentials = {sn, did, initString, license, dsk, m_credentials.userId};
    lock.unlock();

    const QByteArray clientId = QUuid::createUuid().toByteArray(QUuid::Id128).right(std::tuple_size_v<ClientId>);
    return setUpSession(mode, clientId, Link::NetworkDetail::WanAddress);
}

int QP2PBreakPointCtrl::setUpSession(char newMode, const QByteArray &clientId, Link::NetworkDetail detail)
{
    QMutexLocker lock(&m_mutex);
    mode = newMode;
    channel = Link::dataChannel;
    std::copy_n(clientId.begin(), qMin<size_t>(clientId.size(), m_clientId.size()), m_clientId.begin());
    const LinkCredentials target = m_credentials;
    TV_LOG() << "sn: " << target.sn;
    TV_LOG() << "mode: " << int(qint8(mode));
    lock.unlock();

    if (gSessionId.isRevoked())
        return ERROR_PPCS_USER_CONNECT_BREAK;
    closeIdleSessions();

    const Link::Outcome prepared = Link::prepare(target.initString, detail);
    if (prepared.code != ERROR_PPCS_SUCCESSFUL) {
        TV_LOG() << prepared.failure;
        return prepared.code;
    }
    return openSession(target);
}

int QP2PBreakPointCtrl::connectDevice()
{
    closeIdleSessions();
    return openSession(chosenPrinter());
}

void QP2PBreakPointCtrl::closeIdleSessions()
{
    const QMutexLocker lock(&m_mutex);
    releaseFinishedWorker();
    m_finishedSession.reset();
    gSessionId.reset();
    m_sessionCredentials.reset();
}

int QP2PBreakPointCtrl::openSession(const LinkCredentials &target)
{
    const int code = gSessionId.establish(Link::connect(target.did, target.initString));
    const QMutexLocker lock(&m_mutex);
    m_sessionCredentials = target;
    return code;
}

void QP2PBreakPointCtrl::startWriteWork(QString stationName, const QString &zipPath)
{
    TV_TRACE();
    TV_LOG() << "fileName: " << zipPath;
    TV_LOG() << "gSessionId: " << gSessionId.value();
    // This can take as long as a transfer, so the lock is not held for it.
    exitSendThread();

    const QMutexLocker lock(&m_mutex);
    releaseFinishedWorker();
    m_finishedSession.reset();

    const LinkCredentials target = std::exchange(m_sessionCredentials, std::nullopt).value_or(m_credentials);
    m_sendWork = std::make_unique<QP2PSendWork>(target.sn, stationName, target.initString, target.did, zipPath,
                                                target.userId, gSessionId.release(), channel, m_clientId.data());
    m_sendWork->moveToThread(&m_writeThread);
    connectWorker(m_sendWork.get());
    m_writeThread.start();
}

void QP2PBreakPointCtrl::connectWorker(QP2PSendWork *worker)
{
    using Self = QP2PBreakPointCtrl;
    // Were it queued, a quit() that came before the thread's event loop would drop the transfer without a result.
    connect(&m_writeThread, &QThread::started, worker, &QP2PSendWork::doWork, Qt::DirectConnection);

    constexpr Qt::ConnectionType queued = Qt::QueuedConnection;
    connect(this, &Self::threadStatusChanged, worker, &QP2PSendWork::threadStatusChangedSlot, queued);
    connect(worker, &QP2PSendWork::p2pTransferFileValueSignal, this, &Self::p2pTransferFileValueSignal, queued);
    connect(worker, &QP2PSendWork::writeFileResultSignal, this, &Self::sendThreadFinishedSlot, queued);
    connect(this, &Self::isNeedLevelSignal, worker, &QP2PSendWork::isNeedLevelSlot, queued);
}

void QP2PBreakPointCtrl::currentSnThreadExit(const QString &sn)
{
    if (sn == chosenPrinter().sn)
        exitSendThread();
}

void QP2PBreakPointCtrl::exitSendThread()
{
    TV_TRACE();
    if (!m_writeThread.isRunning())
        return;
    TV_LOG() << "m_writeThread running.";
    m_writeThread.quit();
    TV_LOG() << "m_writeThread quit.";
    m_writeThread.wait();
    TV_LOG() << "m_writeThread wait.";
}

void QP2PBreakPointCtrl::sendThreadFinishedSlot(const QString &sn, const QString &result, const QString &extraMsg)
{
    // The result may be an earlier worker's. The present one is stopped only if it has reached its own end.
    QMutexLocker lock(&m_mutex);
    if (m_sendWork && m_sendWork->hasReported())
        exitSendThread();
    lock.unlock();
    emit writeFileResultSignal(sn, result, extraMsg);
}

void QP2PBreakPointCtrl::threadFinished()
{
    TV_TRACE();
    const QMutexLocker lock(&m_mutex);
    releaseFinishedWorker();
}

void QP2PBreakPointCtrl::releaseFinishedWorker()
{
    if (!m_sendWork || m_writeThread.isRunning())
        return;
    // The worker's thread has no event loop any more, so deleteLater() would never come to pass.
    m_writeThread.wait();
    m_finishedSession.reset(m_sendWork->releaseSession());
    m_sendWork.reset();
}
