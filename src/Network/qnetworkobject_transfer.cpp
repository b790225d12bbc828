#include "Network/qnetworkobject.h"

#include "Common/redaction.h"
#include "Common/trace.h"
#include "Common/transferresult.h"
#include "Common/zipfile.h"
#include "Control/loginapi.h"
#include "P2P/qp2pbreakpoint.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QTimer>
#include <QtConcurrentRun>

#include <algorithm>

namespace {

using Stage = PrintStart::Stage;

/// The cloud asks which key the client can no longer use. This stands for none.
constexpr char placeholderKey[] = "Zq4Tn8Lw2Xc6Rv0Bm5Ky";

/// Requests have no time-out, but this one holds up every later start, behind a dialog that cannot be cancelled.
constexpr std::chrono::seconds keysTimeout(60);

constexpr char linkMode = 1;
constexpr int linkAttempts = 4;
constexpr int linkRetryPause = 3000;

} // namespace

void QNetworkObject::printCtrlLoaclComputerGcodeSlot(const QString &sn, const QString &filePath)
{
    TV_TRACE();
    TV_LOG() << "printCtrlLoaclComputerGcodeSlot filePath: " << filePath;
    m_loginApi->setCurrentTransferFile(filePath, 0);
    selectDskSlot(sn);
}

void QNetworkObject::selectDskSlot(const QString &sn)
{
    TV_TRACE();
    TV_LOG() << "sn:" << sn;
    selectDeviceDSK(sn);
}

void QNetworkObject::selectDeviceDSK(const QString &sn)
{
    TV_TRACE();
    // A result names only its printer, so the earlier start's would be taken for this one's.
    if (std::any_of(m_printStarts.begin(), m_printStarts.end(),
                    [&](const PrintStart &start) { return start.sn == sn; })) {
        TV_LOG() << "Still sending to " << sn;
        emit m_loginApi->closeP2PTransferFileProgress(sn, TRANSFER_RESULT_FAIL, {});
        return;
    }

    PrintStart &start = m_printStarts.emplace_back();
    start.sn = sn;
    start.filePath = m_loginApi->getCurrentTransferFileName();
    requestNextKeys();
}

void QNetworkObject::requestNextKeys()
{
    if (!isFirstStart(Stage::Queued))
        return;
    PrintStart &start = m_printStarts.front();
    start.stage = Stage::AwaitingKeys;
    m_keysTimer->start(keysTimeout);
    if (!sendKeysRequest(start.sn))
        failFirstStart(TRANSFER_RESULT_FAIL);
}

bool QNetworkObject::sendKeysRequest(const QString &sn)
{
    const QString token = checkedAuthToken();
    if (token.isEmpty())
        return false;

    const QJsonObject body{{"invalid_dsks", QJsonObject{{sn, placeholderKey}}}, {"station_sns", QJsonArray{sn}}};
    RequestHttpsObject request{
        apiUrl("/v1/app/equipment/get_dsk_keys"), RequestHttpsObject::Post, SELECT_CMD_TYPE_DSK, compactJson(body), {}};
    request.headers.append({tokenHeader, token.toUtf8()});
    request.headers.append({"app_name", QByteArray(applicationName)});
    return httpsSelect->requestHttpServer(request);
}

void QNetworkObject::keysRequestFailed(SELECT_CMD_TYPE kind)
{
    if (kind == SELECT_CMD_TYPE_DSK && isFirstStart(Stage::AwaitingKeys))
        failFirstStart(TRANSFER_RESULT_FAIL);
}

void QNetworkObject::keysRequestTimedOut()
{
    if (!isFirstStart(Stage::AwaitingKeys))
        return;
    TV_LOG() << "No transfer keys came for " << m_printStarts.front().sn;
    // Its reply must not pass for the next start's.
    httpsSelect->abandonRequests({SELECT_CMD_TYPE_DSK});
    failFirstStart(TRANSFER_RESULT_FAIL);
}

// The reply's code does not matter: a printer may accept a link without a key.
void QNetworkObject::handleTransferKeysReply(const QVariantMap &reply)
{
    TV_LOG() << "Select DSK: " << withoutCredentials(reply);
    emit setHttpSelectDataToMqttSignal(*m_httpRecvData);
    if (isFirstStart(Stage::AwaitingKeys) && !startTransferJob(m_printStarts.front()))
        failFirstStart(TRANSFER_RESULT_FAIL);
}

bool QNetworkObject::startTransferJob(PrintStart &start)
{
    const DeviceObjectPtr printer = m_loginApi->findDeviceObject(start.sn);
    if (!printer || mqttClient->getClientState() != QMqttClient::Connected)
        return false;

    TV_LOG() << "m_httpRecvData: " << m_httpRecvData;
    p2pCtrl->setSn(start.sn, *m_httpRecvData);

    TV_LOG(Trace::Echo) << "sendFile: " << start.filePath;
    if (!QFileInfo::exists(start.filePath)) {
        TV_LOG() << "Not found: " << start.filePath;
        return false;
    }
    const QTemporaryDir &folder = start.zipFolder.emplace();
    if (!folder.isValid()) {
        TV_LOG() << "No folder for the zip: " << folder.errorString();
        return false;
    }

    const TransferNames names = transferNames(start.filePath);
    start.stage = Stage::Sending;
    m_transferJobCancellation.reset();
    m_transferJob = QtConcurrent::run(QThreadPool::globalInstance(), this, &QNetworkObject::compressFilesThread,
                                      start.filePath, folder.filePath(names.zip), names.entry, printer->station_name);
    return true;
}

void QNetworkObject::compressFilesThread(const QString &fileFrom, const QString &fileTo, const QString &sendFile,
                                         const QString &stationName)
{
    TV_TRACE();
    qDebug() << "fileFrom: " << fileFrom << ", fileTo: " << fileTo << ", sendFile: " << sendFile
             << ", stationName: " << stationName;
    const auto fail = [this](const QString &result) {
        QMetaObject::invokeMethod(
            this, [this, result] { failFirstStart(result); }, Qt::QueuedConnection);
    };

    if (m_transferJobCancellation.isCancelled() || !zipFile(fileFrom, fileTo, sendFile)) {
        TV_LOG() << "Not zipped: " << fileFrom;
        return fail(TRANSFER_RESULT_FAIL);
    }
    TV_LOG() << "zipFileName: " << fileTo;

    const bool linked = openLink();
    if (p2pCtrl->getNeedLevel())
        return fail(TRANSFER_RESULT_NEED_LEVEL);
    if (!linked || m_transferJobCancellation.isCancelled())
        return fail(TRANSFER_RESULT_FAIL);
    p2pCtrl->startWriteWork(stationName, fileTo);
}

bool QNetworkObject::openLink()
{
    for (int attempt = 1; !m_transferJobCancellation.isCancelled(); ++attempt) {
        const int result = p2pCtrl->initP2P(linkMode, systemInfo.machineUniqueId);
        if (result >= 0 || attempt == linkAttempts)
            return result == 0;
        m_transferJobCancellation.pause(linkRetryPause);
    }
    return false;
}

bool QNetworkObject::isFirstStart(Stage stage) const
{
    return !m_printStarts.empty() && m_printStarts.front().stage == stage;
}

void QNetworkObject::failFirstStart(const QString &result)
{
    if (m_printStarts.empty())
        return;
    emit m_loginApi->closeP2PTransferFileProgress(m_printStarts.front().sn, result, {});
    finishFirstStart();
}

void QNetworkObject::failWaitingStarts()
{
    httpsSelect->abandonRequests({SELECT_CMD_TYPE_DSK});
    const auto firstWaiting = std::next(m_printStarts.begin(), isFirstStart(Stage::Sending) ? 1 : 0);
    std::list<PrintStart> waiting;
    waiting.splice(waiting.end(), m_printStarts, firstWaiting, m_printStarts.end());
    for (const PrintStart &start : waiting)
        emit m_loginApi->closeP2PTransferFileProgress(start.sn, TRANSFER_RESULT_FAIL, {});
}

void QNetworkObject::finishFirstStart()
{
    // A result can overtake the job's last few instructions.
    m_transferJob.waitForFinished();
    m_printStarts.pop_front();
    requestNextKeys();
}

void QNetworkObject::shutDownTransfer()
{
    m_transferJobCancellation.cancel();
    p2pCtrl->shutDown();
    m_transferJob.waitForFinished();
    p2pCtrl->exitSendThread();

    // The host may keep the main window, and with it a progress dialog that only a result closes.
    for (const PrintStart &start : std::exchange(m_printStarts, {}))
        emit m_loginApi->closeP2PTransferFileProgress(start.sn, TRANSFER_RESULT_FAIL, {});
}

void QNetworkObject::p2pTransferFileFinishedSlot(const QString &sn, const QString &result, const QString &msg)
{
    TV_TRACE();
    TV_LOG() << " sn:" << sn << " result:" << result << " msg:" << msg;
    countTransferResult(sn, result, msg);
    TV_LOG() << "m_TransferFileFailInfo:" << m_TransferFileFailInfo;

    // A writer can report twice. Its second result comes before the next start has its keys.
    if (isFirstStart(Stage::Sending) && m_printStarts.front().sn == sn)
        finishFirstStart();
}

void QNetworkObject::countTransferResult(const QString &sn, const QString &result, const QString &msg)
{
    if (result == TRANSFER_RESULT_OK) {
        m_TransferFileFailInfo.remove(sn);
        TV_LOG() << "p2pTransferFileResult:succes, transfterCnt:1, " << msg;
        return;
    }

    const QString name = zipNameIn(msg);
    if (name.isEmpty())
        return;
    QVariantMap &record = m_TransferFileFailInfo[sn];
    const int count = record.value("fileName") == name ? record.value("transfterCnt").toInt() + 1 : 1;
    record = {{"fileName", name}, {"transfterCnt", count}};
    TV_LOG() << "p2pTransferFileResult:fail, transfterCnt:" << count << ", " << msg;
}

void QNetworkObject::sendFileResultSlot(const QString &, const QString &result)
{
    qDebug() << "Result: " << result;
}
