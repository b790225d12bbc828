#include "P2P/qp2preadwrite.h"

#include "Common/trace.h"
#include "Common/transferresult.h"
#include "P2P/linksession.h"
#include "P2P/qworkerthreadread.h"
#include "P2P/qworkerthreadwrite.h"
#include "P2P/transferframes.h"

int gSessionId = Link::noSession;

QP2PReadWrite::QP2PReadWrite(QObject *parent)
    : QObject(parent)
{
    TV_TRACE();
}

QP2PReadWrite::~QP2PReadWrite()
{
    writeThread.requestInterruption();
    for (QWorkerThreadWrite *sender : findChildren<QWorkerThreadWrite *>()) {
        sender->requestInterruption();
        sender->wait();
    }
    exitWriteThread();
    for (QWorkerThreadRead *reader : findChildren<QWorkerThreadRead *>())
        reader->stop();
}

void QP2PReadWrite::setSn(const QString &sn)
{
    TV_TRACE();
    m_credentials.setSerial(sn);
    if (httpsSelectData)
        m_credentials.pick(*httpsSelectData, earlierInitStringKey);
}

int QP2PReadWrite::initWrite()
{
    TV_TRACE();
    return initP2P(m_credentials.did, m_credentials.initString, 0);
}

int QP2PReadWrite::initP2P(const QString &did, const QString &initString, int newMode)
{
    mode = char(newMode);
    m_credentials.did = did;
    m_credentials.initString = initString;

    const Link::Outcome prepared = Link::prepare(initString, Link::NetworkDetail::WanAddress);
    if (prepared.code != ERROR_PPCS_SUCCESSFUL) {
        TV_LOG(Trace::Echo) << prepared.failure;
        return failSetUp(prepared.failure);
    }

    gSessionId = Link::connect(did, initString);
    if (gSessionId < 0) {
        const QString failure = Link::connectFailureText(gSessionId);
        TV_LOG(Trace::Echo) << failure;
        Link::deinitialise();
        TV_LOG() << "PPCS_DeInitialize() done!!";
        return failSetUp(failure);
    }

    // A session that fails the check shows itself at the first write.
    Link::inspect(gSessionId);
    return 0;
}

int QP2PReadWrite::failSetUp(const QString &text)
{
    emit writeFileResultSignal(m_credentials.sn, TRANSFER_RESULT_FAIL);
    emit errorMessageSignal(text);
    return -1;
}

bool QP2PReadWrite::sendSessionCommand(const QString &usrName, const QString &fileName) const
{
    TV_LOG() << "sn: " << m_credentials.sn;
    TV_LOG() << "usrName: " << usrName;
    TV_LOG() << "fileName: " << fileName;
    return Link::sendCommand(gSessionId, P2pHeaderCmd().encode()) >= 0;
}

void QP2PReadWrite::startWorkThreadWrite(const QString &usrName, const QString &fileName)
{
    TV_TRACE();
    if (!sendSessionCommand(usrName, fileName))
        return;

    auto *thread = new QWorkerThreadWrite(this);
    thread->initParams(usrName, fileName, gSessionId, Link::dataChannel);
    connect(thread, &QWorkerThreadWrite::errorMessageSignal, this, &QP2PReadWrite::errorMessageSignal);
    connect(thread, &QWorkerThreadWrite::resultReady, thread, &QWorkerThreadWrite::handleResults);
    connect(thread, &QWorkerThreadWrite::resultSendSignal, this, &QP2PReadWrite::readWriteThreadFinishedSlot);
    connect(thread, &QWorkerThreadWrite::p2pTransferFileValueSignal, this, &QP2PReadWrite::p2pTransferFileValueSignal);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

void QP2PReadWrite::startWriteWork(const QString &usrName, const QString &fileName)
{
    TV_TRACE();
    if (!sendSessionCommand(usrName, fileName)) {
        announce(TRANSFER_RESULT_FAIL);
        return;
    }
    exitWriteThread();

    auto *worker = new QP2PWriteWork(usrName, fileName, gSessionId, Link::dataChannel);
    worker->moveToThread(&writeThread);
    // Were these two queued, they would depend on an event loop that is over, or that an early quit() skips.
    connect(&writeThread, &QThread::finished, worker, &QObject::deleteLater, Qt::DirectConnection);
    connect(&writeThread, &QThread::started, worker, &QP2PWriteWork::doWork, Qt::DirectConnection);

    using Self = QP2PReadWrite;
    constexpr Qt::ConnectionType queued = Qt::QueuedConnection;
    connect(worker, &QP2PWriteWork::errorMessageSignal, this, &Self::errorMessageSignal, queued);
    connect(worker, &QP2PWriteWork::errorMessageSignal, this, &Self::exitWriteThread, queued);
    connect(worker, &QP2PWriteWork::p2pTransferFileValueSignal, this, &Self::p2pTransferFileValueSignal, queued);
    connect(worker, &QP2PWriteWork::resultSendSignal, this, &Self::readWriteThreadFinishedSlot, queued);
    writeThread.start();
}

void QP2PReadWrite::startWorkThreadRead(const QString & /*fileName*/)
{
    constexpr int pauseAfterModeMs = 5;
    constexpr int noTimeLimit = -1;

    if (const int written = PPCS_Write(gSessionId, Link::commandChannel, &mode, sizeof mode); written < 0) {
        qDebug() << Link::writeFailureText(gSessionId, Link::commandChannel, written);
        return;
    }
    QThread::msleep(pauseAfterModeMs);

    auto *thread = new QWorkerThreadRead(this);
    thread->initParams(gSessionId, Link::textChannel, noTimeLimit);
    connect(thread, &QWorkerThreadRead::resultReady, thread, &QWorkerThreadRead::handleResults);
    connect(thread, &QThread::finished, thread, &QWorkerThreadRead::readFinishedSlot);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

void QP2PReadWrite::readWriteThreadFinishedSlot(const QString &result)
{
    exitWriteThread();
    announce(result);
}

void QP2PReadWrite::announce(const QString &result)
{
    const QString sn = m_credentials.sn;
    emit writeFileResultSignal(sn, result);
    emit p2pTransferFileFinished(sn, 0);
}

void QP2PReadWrite::exitWriteThread()
{
    writeThread.quit();
    writeThread.wait();
}
