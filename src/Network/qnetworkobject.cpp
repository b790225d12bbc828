/*
 * Creates the controller's parts, takes them down again and gives access to them. The constructor
 * registers the types that signals carry, starts the update timer and leaves the rest of the
 * set-up to init(). The destructor closes the widgets first and then ends the transfer and the
 * MQTT thread.
 */
#include "Network/qnetworkobject.h"

#include "Common/trace.h"
#include "Control/loginapi.h"
#include "Http/qhttpsdownload.h"
#include "Network/qnetliveworker.h"
#include "P2P/qp2pbreakpoint.h"
#include "Screens/choosedevice.h"
#include "Screens/mainwindow.h"
#include "Screens/updatewidget.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

QNetworkObject::QNetworkObject(QObject *parent)
    : QObject(parent)
    , httpsSelect(new QHttpsSelect(this))
    , httpsDownload(new QHttpsDownload(this))
    , p2pCtrl(new QP2PBreakPointCtrl(this))
    , m_loginApi(new LoginApi)
    , netLiveTimer(new QTimer(this))
    , netLiveWorker(new QNetLiveWorker(this))
    , updateTimer(new QTimer(this))
    , mainWindow(new MainWindow)
    , m_keysTimer(new QTimer(this))
{
    TV_TRACE();
    qDebug() << "TolvuNetwork QNetworkObject...";

    // Queued connections between threads look up argument types by name, so these strings must
    // match the spelling in the signal declarations.
    qRegisterMetaType<ConnectInfo>("ConnectInfo");
    qRegisterMetaType<Replies>("QMap<SELECT_CMD_TYPE, QVariantMap>");
    qRegisterMetaType<MqttNoticeMap>("QMap<QString, QMap<mqtt_command_type_e, QVariant>>");

    updateTimer->start(updateCheckInterval);
    init();
}

QNetworkObject::~QNetworkObject()
{
    TV_TRACE();
    emit closeAllWidgetSignal();

    netLiveTimer->stop();
    // This pointer and chooseDevice are QPointers: if a parent has already deleted the widget,
    // they are null and the delete does nothing.
    delete updateWidget;
    updateTimer->stop();
    delete chooseDevice;

    // Without this, the thread would first sit out its pauses between commands and before a reconnection.
    mqttThread.requestInterruption();
    mqttThread.quit();
    shutDownTransfer();
    // Blocks until the thread has ended, because a QThread must not be destroyed while it runs.
    // The interruption and quit() have to come before it.
    mqttThread.wait();
}

QSharedPointer<LoginApi> QNetworkObject::getLoginApi()
{
    return m_loginApi;
}

QHttpsSelect *QNetworkObject::getHttpsSelect() const
{
    return httpsSelect;
}

MainWindow *QNetworkObject::getMainwindow()
{
    return mainWindow;
}

void QNetworkObject::showMainWindow()
{
    if (mainWindow)
        mainWindow->show();
}

bool QNetworkObject::getLoginStatus() const
{
    return m_loginApi->isLoggedin();
}

void QNetworkObject::clearAccountInformation()
{
    httpsSelect->clearRecvList();
}

bool QNetworkObject::getExit() const
{
    return exitFlag;
}

// Handlers run during the wait, so callers must expect state to change. Zero or less returns at
// once, without handling events.
void QNetworkObject::qsleep(int ms)
{
    constexpr int longestTurn = 100;
    // Clamped because QDeadlineTimer takes -1 to mean that it never expires.
    const QDeadlineTimer deadline(qMax(ms, 0));
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, longestTurn);
}

void QNetworkObject::networkExitSlot()
{
    exitFlag = true;
}

void QNetworkObject::timerUpdate()
{
    // Returns only when the probe is over, which can take up to its time-out; other events are
    // handled meanwhile.
    netLiveWorker->onTimeout();
}

QWidget *QNetworkObject::container() const
{
    return mainWindow ? mainWindow->parentWidget() : nullptr;
}
