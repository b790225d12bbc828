#include "tolvu_plugin_network.h"

#include "Common/trace.h"
#include "Control/loginapi.h"
#include "Network/qnetworkobject.h"
#include "Screens/mainwindow.h"
#include "host/tvconst.h"
#include "uploadlogwidget.h"

#include <QCoreApplication>

using namespace TvConst;

namespace {

constexpr int downloadSucceeded = 1;

QList<QPointer<QNetworkObject>> &controllers()
{
    static QList<QPointer<QNetworkObject>> list;
    return list;
}

void deleteControllers()
{
    for (const QPointer<QNetworkObject> &controller : std::exchange(controllers(), {}))
        delete controller;
}

// A host that drops the plugin after its event loop has ended, or never, would leave the controller's threads running
// while the process exits.
void deleteWithApplication(QNetworkObject *controller)
{
    if (controllers().isEmpty())
        qAddPostRoutine(deleteControllers);
    controllers().append(controller);
}

} // namespace

TolvuPluginNetwork::TolvuPluginNetwork()
    : m_networkObject(new QNetworkObject)
{
    qRegisterMetaType<PluginMessageData>("PluginMessageData");
    deleteWithApplication(m_networkObject);
}

TolvuPluginNetwork::~TolvuPluginNetwork()
{
    TV_TRACE();
    if (m_networkObject) {
        TV_LOG(Trace::Echo) << "delete m_networkObject later...";
        m_networkObject->deleteLater();
    }
}

void TolvuPluginNetwork::initialize(control::ControlInterface *, RichParameterList *)
{
    TV_TRACE();
    using Controller = QNetworkObject;
    using Self = TolvuPluginNetwork;
    connect(m_networkObject, &Controller::selectFromUpdateSignal, this, &Self::selectFromUpdateSlot);
    connect(m_networkObject, &Controller::autoUpdateCmdFeedbackSignal, this, &Self::autoUpdateCmdFeedbackSlot);
    connect(m_networkObject, &Controller::checkUpdateBackSignal, this, &Self::checkUpdateBackSlot);
    connect(m_networkObject, &Controller::haveNewVersionSignal, this, &Self::haveNewVersionSlot);
    connect(m_networkObject->getLoginApi().data(), &LoginApi::send2GcodePreviewOpen, this, &Self::sendMsg2Manager,
            Qt::QueuedConnection);
    connect(m_networkObject, &Controller::switchNetworkWidgetSignal, this, &Self::switchWidget2PrintCtlWidgetSlot);
    connect(m_networkObject, &Controller::loginStatusChangedSignal, this, &Self::loginStatusChanged2GCodeView);

    m_networkObject->showMainWindow();
    m_networkMainWindow = m_networkObject->getMainwindow();
    sendNetworkWid2KestrafabSlot();
}

std::pair<std::string, bool> TolvuPluginNetwork::getMLVersion() const
{
    return {"V0.3.x_2022a", false};
}

QString TolvuPluginNetwork::pluginName() const
{
    return Plugin::FDM_NETWORK;
}

void TolvuPluginNetwork::recMsgfromManager(PluginMessageData msgBody)
{
    TV_TRACE();
    if (msgBody.dest != Plugin::FDM_NETWORK)
        return;
    if (msgBody.from == Plugin::TV_MAIN_WINDOW)
        receiveFromMainWindow(msgBody);
    else if (msgBody.from == Plugin::FDM_GCODE_PARSER)
        receiveFromPreview(msgBody);
}

void TolvuPluginNetwork::receiveFromMainWindow(const PluginMessageData &message)
{
    const QVariantMap &map = message.map;
    if (message.msg == Msg::MANUAL_UPDATE) {
        manualUpdate(map);
    } else if (message.msg == Msg::AUTO_UPDATE) {
        autoUpdate(map);
    } else if (message.msg == Msg::CANCEL_AUTO_CHECK_SERVER_VERSION) {
        m_networkObject->stopAutoCheckServerVersion();
        logUpdateChoice(message.msg);
    } else if (message.msg == Msg::KESTRAFAB_LOGIN) {
        qDebug() << "loginWidgetExec.";
        m_networkObject->loginWidgetExec();
        TV_LOG() << message.msg;
    } else if (message.msg == Msg::KESTRAFAB_MAINWINDOW_PTR) {
        m_hostMainWindow = message.object;
        TV_LOG() << "mainwindow list: " << m_hostMainWindow.data();
    } else if (message.msg == Msg::PRIVACY_PROTOCOL) {
        m_networkObject->requestPrivacy(map["type"].toString(), map["key"].toString(), map["ext"].toString(),
                                        map["Language"].toInt());
    } else if (message.msg == Msg::LOG_UPLOAD) {
        uploadLog();
    }
}

void TolvuPluginNetwork::receiveFromPreview(const PluginMessageData &message)
{
    if (message.msg == Msg::A_KEY_PRINT) {
        aKeyPrint(message.map);
    } else if (message.msg == Msg::GET_LOGGING_STATUS) {
        loginStatusChanged2GCodeView(m_networkObject->getLoginStatus());
    } else if (message.msg == Msg::OPEN_NEW_GCODE) {
        TV_LOG() << "Open New GCode.";
        emit m_networkObject->openNewGCodeSignal();
    }
}

void TolvuPluginNetwork::manualUpdate(const QVariantMap &parameters)
{
    m_updateVersion = parameters[Param::KESTRAFAB_VERSION].toString();
    m_networkObject->manualUpdate(m_updateVersion, parameters[Param::UPDATE_PHASE].toInt(),
                                  parameters[Param::PREFERENCE_SHOW].toBool());
    TV_LOG() << Msg::MANUAL_UPDATE << ", version: " << m_updateVersion;
}

void TolvuPluginNetwork::autoUpdate(const QVariantMap &parameters)
{
    m_updateVersion = parameters[Param::KESTRAFAB_VERSION].toString();
    m_updateDo = parameters[Param::UPDATE_DO].toInt() == 1;
    m_networkObject->autoUpdate(m_updateVersion, parameters[Param::UPDATE_PHASE].toInt(),
                                parameters[Param::APP_STARTUP].toBool(), parameters[Param::PREFERENCE_SHOW].toBool(),
                                parameters[Param::LANGUAGE_CHANGE].toBool(), m_updateDo);
    logUpdateChoice(Msg::AUTO_UPDATE);
}

void TolvuPluginNetwork::logUpdateChoice(const QString &message) const
{
    TV_LOG() << message << ", version: " << m_updateVersion << " ,check:" << int(m_updateDo);
}

void TolvuPluginNetwork::uploadLog()
{
    if (!m_networkObject->getLoginStatus()) {
        m_networkObject->loginWidgetExec();
        return;
    }

    if (!m_uploadLogWidget) {
        const QWidget *window = m_networkObject->getMainwindow();
        m_uploadLogWidget = new UploadLogWidget(m_networkObject, window ? window->parentWidget() : nullptr);
        // It is of no use without the controller, and its parent can outlive the plugin.
        connect(m_networkObject, &QObject::destroyed, m_uploadLogWidget, &QObject::deleteLater);
    }
    m_uploadLogWidget->exec();
}

void TolvuPluginNetwork::aKeyPrint(const QVariantMap &parameters)
{
    if (!parameters.contains(Param::A_KEY_PRINT_FILE_PATH))
        return;
    const QString path = parameters[Param::A_KEY_PRINT_FILE_PATH].toString();
    const int maxSpeed = parameters[Param::MAX_PRINT_SPEED].toInt();
    TV_LOG() << "A_KEY_PRINT: " << path << ", maxSpeed: " << maxSpeed;
    m_networkObject->aKeyPrint(path, maxSpeed);
}

void TolvuPluginNetwork::selectFromUpdateSlot(qlonglong, const QString &version, const QString &fileName, int success)
{
    TV_TRACE();
    TV_LOG() << "ota update version: " << version << ", FileName: " << fileName << ", " << success;
    if (success != downloadSucceeded)
        return;
    qDebug() << "Local Version: " << m_updateVersion << ", Current Version: " << version;
    send(Plugin::TV_MAIN_WINDOW, Msg::MANUAL_UPDATE,
         {{Param::KESTRAFAB_VERSION, version}, {Param::KESTRAFAB_UPDATE_EXE, fileName}});
}

void TolvuPluginNetwork::autoUpdateCmdFeedbackSlot(qlonglong, const QString &version, int start,
                                                   const QString &fileName, int success)
{
    TV_TRACE();
    TV_LOG() << "ota auto update version: " << version << ", FileName: " << fileName << ", start:" << start
             << ", success:" << success;
    if (success != downloadSucceeded || start == 0)
        return;
    send(Plugin::TV_MAIN_WINDOW, Msg::AUTO_UPDATE,
         {{Param::KESTRAFAB_VERSION, version}, {Param::KESTRAFAB_UPDATE_EXE, fileName}});
}

void TolvuPluginNetwork::checkUpdateBackSlot(const QString &text)
{
    send(Plugin::TV_MAIN_WINDOW, Msg::CHECK_UPDATE_TEXT, {{Param::CHECK_UPDATE_TEXT, text}});
}

void TolvuPluginNetwork::haveNewVersionSlot(const QString &version, const QString &downLoadPath,
                                            const QString &releaseNote)
{
    TV_TRACE();
    send(Plugin::TV_MAIN_WINDOW, Msg::HAVE_NEW_VERSION,
         {{Param::KESTRAFAB_VERSION, version},
          {Param::KESTRAFAB_UPDATE_EXE, downLoadPath},
          {Param::KESTRAFAB_RELEASE_NOTE, releaseNote}});
}

void TolvuPluginNetwork::loginInitFeedbackSlot(qlonglong, int)
{
    TV_TRACE();
}

void TolvuPluginNetwork::loginWidgetDisplayFeedback(qlonglong, int)
{
    TV_TRACE();
}

void TolvuPluginNetwork::sendNetworkWid2KestrafabSlot(int wid)
{
    TV_TRACE();
    if (!m_networkMainWindow)
        return;
    send(Plugin::TV_MAIN_WINDOW, Msg::NETWORK_MAINWINDOW_WID, {{Param::NETWORK_MAINWINDOW_WID, wid}},
         m_networkMainWindow);
    TV_LOG() << "WINID: " << wid;
}

void TolvuPluginNetwork::switchWidget2PrintCtlWidgetSlot()
{
    TV_TRACE();
    send(Plugin::TV_MAIN_WINDOW, Msg::SWITCH_NETWORK_WIDGET, {});
}

void TolvuPluginNetwork::loginStatusChanged2GCodeView(bool loggedIn)
{
    send(Plugin::FDM_GCODE_PARSER, Msg::GET_LOGGING_STATUS, {{Param::LOGGING_STATUS, loggedIn}});
}

void TolvuPluginNetwork::send(const QString &dest, const QString &msg, const QVariantMap &parameters, QObject *object)
{
    PluginMessageData message;
    message.from = pluginName();
    message.dest = dest;
    message.msg = msg;
    message.map = parameters;
    message.object = object;
    emit sendMsg2Manager(message);
}
