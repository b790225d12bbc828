#include "Network/qnetworkobject.h"

#include "Common/trace.h"
#include "Control/loginapi.h"
#include "Control/loginwidget.h"
#include "Http/qhttpsdownload.h"
#include "Network/qnetliveworker.h"
#include "P2P/qp2pbreakpoint.h"
#include "Screens/mainwindow.h"

#include <QTimer>

namespace {

constexpr auto queued = Qt::QueuedConnection;

/// Lets the MQTT thread get going before the saved sign-in is replayed.
constexpr int replayPause = 10;

constexpr const char *environmentNames[] = {"EnvironmentType::US", "EnvironmentType::EU", "EnvironmentType::QA"};

bool isUsableLogin(const QVariantMap &saved)
{
    return isSuccessfulReply(saved) && saved.contains("data");
}

} // namespace

void QNetworkObject::init()
{
    TV_TRACE();
    printPlatform();
    fillSystemInfo();
    connectRelays();

    mqttClient.reset(new QMqttClientTool(systemInfo.machineUniqueId, nullptr));
    mqttClient->moveToThread(&mqttThread);
    connectMqttClient();
    mqttThread.start();
    connectTimersAndNotices();

    // Before the account is connected, because setting its region would replace a stored choice of QA.
    selectSavedEnvironment();
    connectAccount();
    connectTransfer();
    connectMainWindow();

    createLoginWidget();
    connectLoginWidget();

    m_httpRecvData = httpsSelect->getRecvList();
    m_loginApi->sethttpSelectData(m_httpRecvData);
    p2pCtrl->setHttpDatas(m_httpRecvData);
    TV_LOG() << "m_httpRecvData: " << m_httpRecvData;

    QThread::msleep(replayPause);
    initLogin();
}

bool QNetworkObject::initLogin()
{
    const QVariantMap saved = m_loginApi->readLoginInfoJsonFile().toMap();
    if (!isUsableLogin(saved))
        return false;

    httpsSelect->setRecvList({{SELECT_CMD_TYPE_LOGIN, saved}});
    emit httpsSelect->responseFromServerSignal(SELECT_CMD_TYPE_LOGIN);
    return true;
}

void QNetworkObject::environmentChangedSlot(int index)
{
    TV_TRACE();
    if (index < EnvironmentType::US || index > EnvironmentType::QA)
        return;

    const auto environment = EnvironmentType(index);
    m_serverAddress = ServerAddress(environment);
    TV_LOG(Trace::Echo) << environmentNames[index];
    m_loginApi->setEnvironmentToConfig(environment);
}

void QNetworkObject::fillSystemInfo()
{
    systemInfo = gatherSystemInfo();
    systemInfo.countryCode = m_loginApi->getRegionCode(systemInfo.currentCountry);
    getCurrentKestrafabLanguageCode();

    qDebug() << "timeZone: " << systemInfo.timeZone;
    qDebug() << "currentCountry: " << systemInfo.currentCountry;
    qDebug() << "countryCode: " << systemInfo.countryCode;
    qDebug() << "currentLanguage: " << systemInfo.currentLanguage;
}

void QNetworkObject::selectSavedEnvironment()
{
    const QVariantMap saved = m_loginApi->readLoginInfoJsonFile().toMap();
    const int stored = m_loginApi->getEnvironmentToConfig();
    TV_LOG(Trace::Echo) << "Read EnvironmentType: " << stored;
    if (saved.isEmpty())
        return;

    constexpr int noChoice = -1;
    int choice = noChoice;
    const QVariantMap data = saved.value("data").toMap();
    if (isUsableLogin(saved) && data.contains("ab_code")) {
        const QString regionCode = data.value("ab_code").toString().toUpper();
        m_loginApi->setCurrentRegionCode(regionCode);
        choice = LoginApi::environmentOf(regionCode);
    }
    environmentChangedSlot(stored == EnvironmentType::QA ? stored : choice);
}

void QNetworkObject::createLoginWidget()
{
    loginWidget = new LogInWidget(mainWindow);
    loginWidget->setFocusPolicy(Qt::StrongFocus);
    loginWidget->setNetWork(m_loginApi);
    loginWidget->setAttribute(Qt::WA_DeleteOnClose, false);
}

void QNetworkObject::connectRelays()
{
    connect(httpsSelect, &QHttpsSelect::responseFromServerSignal, this, &QNetworkObject::responseFromServer);
    connect(this, &QNetworkObject::loginStateSignal, this, &QNetworkObject::loginStateSlot);
    connect(this, &QNetworkObject::selectDskSignal, this, &QNetworkObject::selectDskSlot);
    connect(this, &QNetworkObject::updateCurrentSnDataSignal, this, &QNetworkObject::updateCurrentSnDataSlot);
    connect(this, &QNetworkObject::openNewGCodeSignal, m_loginApi.data(), &LoginApi::openNewGCodeSignal);
}

// The client is not deleted when its thread finishes: the shared pointer is its only owner.
void QNetworkObject::connectMqttClient()
{
    using Client = QMqttClientTool;
    Client *client = mqttClient.data();

    connect(&mqttThread, &QThread::started, client, &Client::init, queued);
    connect(this, &QNetworkObject::setMqttSnSignal, client, &Client::setSn, queued);
    connect(this, &QNetworkObject::setSubscribeSignal, client, &Client::setSubscribe, queued);
    connect(this, &QNetworkObject::setMqttDataSignal, client, &Client::setMqttData, queued);
    connect(this, &QNetworkObject::setHttpSelectDataToMqttSignal, client, &Client::httpSelectChangedSlot, queued);
    connect(this, &QNetworkObject::ctrlMqttCmdSignal, client, &Client::ctrlMqttCmdSlot, queued);
    connect(this, &QNetworkObject::connectServerSignal, client, &Client::connectServer, queued);
    connect(this, &QNetworkObject::disconnectServerSignal, client, &Client::disconnectServer, queued);
    connect(this, &QNetworkObject::loginStateSignal, client, &Client::loginStatusChanged, queued);
    connect(client, &Client::mqttConnectChangedSignal, this, &QNetworkObject::mqttConnectChangedSlot, queued);
    connect(this, &QNetworkObject::removeDeviceInfo, client, &Client::removeDeviceInfo, queued);
}

void QNetworkObject::connectTimersAndNotices()
{
    connect(netLiveTimer, SIGNAL(timeout()), this, SLOT(timerUpdate()));
    connect(updateTimer, SIGNAL(timeout()), this, SLOT(timerCheckDownload()));
    connect(netLiveWorker, &QNetLiveWorker::netChanedSignal, this, &QNetworkObject::networkLiverWorkChangedSlot);
    connect(httpsSelect, &QHttpsSelect::errorMessageSignal, this, &QNetworkObject::messageBox);
    connect(httpsDownload, &QHttpsDownload::errorMessageSignal, this, &QNetworkObject::messageBox);
    connect(mqttClient.data(), &QMqttClientTool::mqttRecvDataUpdateSignal, this, &QNetworkObject::mqttResponsedSlot,
            queued);
}

void QNetworkObject::connectAccount()
{
    using Client = QMqttClientTool;
    Client *client = mqttClient.data();
    LoginApi *api = m_loginApi.data();

    connect(api, &LoginApi::updateDeviceObjectSignal, mainWindow, &MainWindow::deviceStatusChanged, queued);
    connect(api, &LoginApi::addDeviceObjectSignal, mainWindow, &MainWindow::addSingleDevice);
    connect(api, &LoginApi::removeDeviceObjectSignal, mainWindow, &MainWindow::deleteDevice);
    connect(api, &LoginApi::printCtrlSignal, client, &Client::printCtl, queued);
    connect(api, &LoginApi::queryDeviceFileListSignal, client, &Client::queryDeviceFileList, queued);
    connect(api, &LoginApi::printCtrlLoaclComputerGcodeSignal, this, &QNetworkObject::printCtrlLoaclComputerGcodeSlot);
    connect(api, &LoginApi::setTemperatureSignal, client, &Client::setPrintTemperature, queued);
    connect(api, &LoginApi::setTemperatureArraySignal, client, &Client::setPrintTemperatureArray, queued);
    connect(api, &LoginApi::selectPrintGcodeInfoSignal, client, &Client::queryParticularGCodeInformation, queued);
    connect(api, &LoginApi::messageBoxDialogSignal, this, &QNetworkObject::messageBox);
    connect(api, &LoginApi::switchToEnvironment, this, &QNetworkObject::environmentChangedSlot);
    connect(api, &LoginApi::selectPrintListSignal, this, &QNetworkObject::selectPrintList);
    connect(api, &LoginApi::exitThransferThread, p2pCtrl, &QP2PBreakPointCtrl::threadStatusChanged, queued);
    connect(api, &LoginApi::querySelfCheckTimeSignal, client, &Client::querySelfCheck, queued);
    connect(api, &LoginApi::queryGCodeInfoSignal, client, &Client::queryParticularGCodeInformation, queued);
}

void QNetworkObject::connectTransfer()
{
    using Transfer = QP2PBreakPointCtrl;
    LoginApi *api = m_loginApi.data();

    connect(p2pCtrl, &Transfer::p2pTransferFileValueSignal, api, &LoginApi::setP2PTransferFileProgressValueSignal,
            queued);
    connect(p2pCtrl, &Transfer::writeFileResultSignal, api, &LoginApi::closeP2PTransferFileProgress, queued);
    connect(p2pCtrl, &Transfer::writeFileResultSignal, this, &QNetworkObject::p2pTransferFileFinishedSlot, queued);
    connect(api, &LoginApi::isNeedLevelSignal, p2pCtrl, &Transfer::isNeedLevelSignal, queued);

    connect(httpsSelect, &QHttpsSelect::requestFailedSignal, this, &QNetworkObject::keysRequestFailed);
    m_keysTimer->setSingleShot(true);
    connect(m_keysTimer, &QTimer::timeout, this, &QNetworkObject::keysRequestTimedOut);
}

void QNetworkObject::connectMainWindow()
{
    connect(mainWindow, &MainWindow::backActionTriggered, this, &QNetworkObject::backKestrafabMainWindow);
    connect(mainWindow, &MainWindow::loginWidgetDisplaySignal, this, &QNetworkObject::loginWidgetShow);
    connect(mainWindow, &MainWindow::refreshBtnSignal, this, &QNetworkObject::selectPrintList, queued);
    connect(this, &QNetworkObject::enableRefreshBtnSignal, mainWindow, &MainWindow::enableRefreshButton);
    connect(m_loginApi.data(), &LoginApi::updateCurrentSn, this, &QNetworkObject::updateCurrentSnDataSignal);
}

void QNetworkObject::connectLoginWidget()
{
    connect(loginWidget, &LogInWidget::login, this, &QNetworkObject::selectLoginSlot);
    connect(this, &QNetworkObject::loginBtnEnbaleSignal, loginWidget, &LogInWidget::loginBtnEnbaleSlot);
    connect(httpsSelect, &QHttpsSelect::loginBtnEnbaleSignal, loginWidget, &LogInWidget::loginBtnEnbaleSlot);
    connect(httpsSelect, &QHttpsSelect::enableOperateButtonSignal, loginWidget, &LogInWidget::loginBtnEnbaleSlot);
    connect(httpsSelect, &QHttpsSelect::enableOperateButtonSignal, mainWindow, &MainWindow::enableRefreshButton);
    connect(this, &QNetworkObject::loginStateSignal, loginWidget, &LogInWidget::loginResult);
    connect(this, &QNetworkObject::closeAllWidgetSignal, loginWidget, &QWidget::close);
    connect(loginWidget, &LogInWidget::resetVerification, this, &QNetworkObject::selectFromGraphValidateCode);
    connect(loginWidget, &LogInWidget::environmentChanged, this, &QNetworkObject::environmentChangedSlot);
    connect(loginWidget, &LogInWidget::logOutSignal, this, &QNetworkObject::logoutStateSlot);
    connect(loginWidget, &LogInWidget::noticeMessageSignal, this, &QNetworkObject::messageBox);
    connect(m_loginApi.data(), &LoginApi::loginCountErrorSignal, loginWidget, &LogInWidget::loginError);
    connect(httpsSelect, &QHttpsSelect::logoutSignal, loginWidget, &LogInWidget::logout);
}
