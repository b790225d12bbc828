#include "Network/qnetworkobject.h"

#include "Common/socketcommands.h"
#include "Common/trace.h"
#include "Control/loginapi.h"
#include "Control/loginwidget.h"
#include "Http/qhttpsdownload.h"
#include "Screens/mainwindow.h"
#include "Screens/updatewidget.h"
#include "Socket/processlist.h"
#include "Socket/textcommand.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QMetaEnum>
#include <QProcess>
#include <QTimer>

#include <utility>

// The controller's end of the command channel, for when it runs in an application of its own beside the slicer.

void QNetworkObject::cmdSocketHandle(const QString &msg)
{
    const TextCommand command(msg);
    const QString name = command.name();
    const int parts = command.size();
    if (name != SOCKET_CMD_HEARTBEAT)
        lastCommand = msg;

    if (name == SOCKET_CMD_HEARTBEAT && parts == 2) {
        serveHeartBeat(command);
    } else if (name == SOCKET_CMD_LOGIN_WIDGET_DISPLAY && parts >= 2) {
        emit sendMessageToKestrafabSignal(command.answer());
    } else if (name == SOCKET_CMD_LOGINWIDGET_HIDE) {
        loginWidgetHide();
    } else if (name == SOCKET_CMD_CLOSE_NETWORK_PROCESS && parts == 2) {
        exitFlag = true;
        exitProcess();
    } else if (name == SOCKET_CMD_SELECT_FROM_UPDATE && parts == 3) {
        serveManualUpdate(command);
    } else if (name == SOCKET_CMD_AUTO_UPDATE_TEST && parts >= 2) {
        selectOTAInformation();
        followDownloads(Qt::AutoConnection);
    } else if (name == SOCKET_CMD_AUTO_SELECT_FROM_UPDATE && parts == 4) {
        serveAutoUpdate(command);
    } else if (name == SOCKET_CMD_DEVICELIST_WIDGET_DISPLAY && parts == 3) {
        servePrint(command);
    } else if (name == SOCKET_CMD_PRINT_CTRL_WIDGET_DISPLAY && parts == 2) {
        servePrinterList(command);
    } else if (name == SOCKET_CMD_KESTRAFAB_WIDGET_DISPLAY && parts >= 3) {
        TV_LOG(Trace::Echo) << "Ctl Widget Hide.";
    }
}

void QNetworkObject::serveHeartBeat(const TextCommand &command)
{
    static bool firstHeartBeat = false;
    if (mainWindow && !std::exchange(firstHeartBeat, true)) {
        mainWindow->show();
        const QString text = TextCommand::compose(SOCKET_CMD_NETWORK_MAINWINDOW_WID, quint64(mainWindow->winId()));
        TV_LOG() << text;
        emit sendMessageToKestrafabSignal(text);
    }
    emit sendMessageToKestrafabSignal(command.answer());
}

void QNetworkObject::serveManualUpdate(const TextCommand &command)
{
    TV_LOG() << "Network Update.";
    if (!httpsDownload->getStopStatus())
        return;

    checkForUpdate(command.text(2));
    followDownloads(Qt::AutoConnection);
    if (!updateWidget)
        createUpdateWidget(container());
}

void QNetworkObject::serveAutoUpdate(const TextCommand &command)
{
    enum Switch : int { Off = 0, On = 1 };

    TV_LOG() << "Network Auto Update.";
    const int wanted = command.number(3);
    httpsDownload->setAutoDownload(wanted == On);

    if (wanted == On && !updateTimer->isActive() && httpsDownload->getStopStatus()) {
        checkForUpdate(command.text(2));
        followDownloads(Qt::AutoConnection);
        updateTimer->start(updateCheckInterval);
    } else if (wanted == Off && updateTimer->isActive()) {
        updateTimer->stop();
        disconnect(httpsDownload, &QHttpsDownload::signalReplyFinished, this, &QNetworkObject::downloadFiniedSlot);
    }
}

void QNetworkObject::servePrint(const TextCommand &command)
{
    TV_LOG() << "Network DEVICELIST_WIDGET_DISPLAY.";
    TV_LOG() << "Cmd: " << command.toString();
    m_loginApi->setCurrentTransferFile(command.text(2), 0);
    qDebug() << "setCurrentTransferFile: " << command.text(2);

    if (m_loginApi->isLoggedin()) {
        // Only a print that waits has the printer list open the chooser.
        m_loginApi->kestrafabPrint = LoginApi::ChooserWaiting;
        createChooseDeviceList();
        return;
    }
    loginWidgetShow();
    if (loginWidget)
        loginWidget->m_aKeyPrintPending = true;
}

void QNetworkObject::servePrinterList(const TextCommand &command)
{
    TV_LOG(Trace::Echo) << "Display Print Control Widget." << command.toString();
    if (!m_loginApi->isLoggedin()) {
        loginWidgetShow();
    } else if (!firstDeviceList) {
        selectPrintList();
        emit sendMessageToKestrafabSignal(command.answer());
    }
}

void QNetworkObject::backKestrafabMainWindow(bool)
{
    const QString text = TextCommand::compose(SOCKET_CMD_KESTRAFAB_WIDGET_DISPLAY, QDateTime::currentSecsSinceEpoch());
    emit sendMessageToKestrafabSignal(text);
    TV_LOG(Trace::Echo) << "Send: " << text;
}

void QNetworkObject::sendMessageBoxDialog2Kestrafab(const QString &text, int button)
{
    emit sendMessageToKestrafabSignal(TextCommand::compose(SOCKET_CMD_MESSAGEBOX, text, button));
}

void QNetworkObject::sendDialog2Kestrafab(int wid)
{
    emit sendMessageToKestrafabSignal(TextCommand::compose(SOCKET_CMD_KESTRAFAB_DIALOG, wid));
}

void QNetworkObject::networkLiverWorkChangedSlot(bool status)
{
    TV_TRACE(QStringLiteral("Status: %1").arg(int(status)));
    if (!status || !isLogin)
        return;

    const QPointer alive(this);
    const int result = initLogin() ? TextCommand::Success : TextCommand::Failure;
    if (alive) {
        emit sendMessageToKestrafabSignal(
            TextCommand::compose(SOCKET_CMD_LOGIN_INIT, QDateTime::currentSecsSinceEpoch(), result));
    }
}

void QNetworkObject::exitProcess()
{
    TV_TRACE("Exit TolvuNetwork.");
    const QString directory = QCoreApplication::applicationDirPath();
    QDir::setCurrent(directory);
    // Detached, because the script is there to end this process and has to outlive it.
    QProcess::startDetached("sh", {directory + "/kill.sh"});
}

bool QNetworkObject::processIsRun(const QString &name)
{
    return ProcessList::mentions(name);
}

void QNetworkObject::hostHeartBeatInterval(int heartBeatCount)
{
    TV_TRACE();
    TV_LOG() << "heartBeatCount: " << heartBeatCount;
}

void QNetworkObject::hostError(QRemoteObjectNode::ErrorCode errorCode)
{
    TV_TRACE();
    TV_LOG() << "ErrorCode: " << QMetaEnum::fromType<QRemoteObjectNode::ErrorCode>().valueToKey(errorCode);
}

void QNetworkObject::hostRemoteObjectRemoved(const QRemoteObjectSourceLocation &location)
{
    TV_TRACE();
    TV_LOG() << "QRemoteObjectSourceLocation: " << location;
}

void QNetworkObject::remoteObjectAdded(const QRemoteObjectSourceLocation &location)
{
    TV_TRACE();
    TV_LOG() << "QRemoteObjectSourceLocation: " << location;
}

void QNetworkObject::hostUrlChanged()
{
    TV_TRACE();
}

void QNetworkObject::sendMessageToKestrafab(const QString &msg)
{
    TV_TRACE(msg);
}
