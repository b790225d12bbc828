#include "Socket/QMainSocket2.h"

#include "Common/socketcommands.h"
#include "Common/trace.h"
#include "Socket/commoninterface.h"
#include "Socket/textcommand.h"

#include <QDateTime>
#include <QEventLoop>
#include <QTimer>

namespace {

// The answers that carry the command's id first and, at some later place, a result.
struct ResultAnswer
{
    const char *name;
    int resultPart;
    void (QMainSocket2::*signal)(qlonglong, int);
};

constexpr ResultAnswer resultAnswers[] = {
    {SOCKET_CMD_SEND_FILE, 3, &QMainSocket2::sendFileFeedbackSignal},
    {SOCKET_CMD_SELECT_PRINT_DISPLAY, 2, &QMainSocket2::selectPrintDisplayFeedbackSignal},
    {SOCKET_CMD_LOGIN_WIDGET_DISPLAY, 3, &QMainSocket2::loginWidgetDisplayFeedbackSignal},
    {SOCKET_CMD_CLOSE_NETWORK_PROCESS, 2, &QMainSocket2::closeNetworkProcessFBSignal},
    {SOCKET_CMD_DEVICELIST_WIDGET_DISPLAY, 3, &QMainSocket2::displayDeviceListWidgetFeedbackSignal},
    {SOCKET_CMD_LOGIN_INIT, 2, &QMainSocket2::loginInitFeedbackSignal},
};

} // namespace

QMainSocket2::QMainSocket2(QObject *parent)
    : QObject(parent)
    , m_node(new QRemoteObjectNode(this))
{
    m_node->connectToNode(QUrl(CommonInterface::address));
    m_replica.reset(m_node->acquireDynamic(CommonInterface::sourceName));
    connect(m_replica.get(), &QRemoteObjectReplica::initialized, this, &QMainSocket2::onInitConnect);
}

void QMainSocket2::loginInit(qint64 id)
{
    sendData(TextCommand::compose(SOCKET_CMD_LOGIN_INIT, id));
}

void QMainSocket2::loginWidgetDisplay(qint64 id, quint64 wid)
{
    sendData(TextCommand::compose(SOCKET_CMD_LOGIN_WIDGET_DISPLAY, id, wid));
}

void QMainSocket2::selectPrintDisplay(qint64 id)
{
    sendData(TextCommand::compose(SOCKET_CMD_SELECT_PRINT_DISPLAY, id));
}

void QMainSocket2::selectFromUpdate(qint64 id, const QString &version)
{
    sendData(TextCommand::compose(SOCKET_CMD_SELECT_FROM_UPDATE, id, version));
}

void QMainSocket2::autoUpdateCmd(qint64 id, const QString &version, int autoUpdate)
{
    sendData(TextCommand::compose(SOCKET_CMD_AUTO_SELECT_FROM_UPDATE, id, version, autoUpdate));
}

void QMainSocket2::sendFile(const QString &path, qint64 id)
{
    sendData(TextCommand::compose(SOCKET_CMD_SEND_FILE, id, path));
}

void QMainSocket2::displayDeviceListWidget(qint64 id, const QString &path)
{
    sendData(TextCommand::compose(SOCKET_CMD_DEVICELIST_WIDGET_DISPLAY, id, path));
}

void QMainSocket2::closeNetworkProcess(qint64 id)
{
    sendData(TextCommand::compose(SOCKET_CMD_CLOSE_NETWORK_PROCESS, id));
}

void QMainSocket2::printCtrlWidgetDisplay(qint64 id)
{
    sendData(TextCommand::compose(SOCKET_CMD_PRINT_CTRL_WIDGET_DISPLAY, id));
}

void QMainSocket2::loginWidgetHide()
{
    sendData(TextCommand::compose(SOCKET_CMD_LOGINWIDGET_HIDE, QString()));
}

void QMainSocket2::sendData(const QString &msg)
{
    qDebug() << "Send: " << msg;
    emit sigSendMsg(msg);
}

void QMainSocket2::msleep(unsigned int ms)
{
    QEventLoop loop;
    QTimer::singleShot(int(ms), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

QRemoteObjectReplica::State QMainSocket2::getState() const
{
    return m_replica->state();
}

void QMainSocket2::onInitConnect()
{
    qDebug() << "--->>>" << __func__;

    // A dynamic replica has these members only from now on. It is initialised anew after each restart of the other
    // side, which must not double the connections.
    QRemoteObjectDynamicReplica *replica = m_replica.get();
    connect(replica, SIGNAL(sigMessage(QString)), this, SLOT(onReceiveMsg(QString)), Qt::UniqueConnection);
    connect(this, SIGNAL(sigSendMsg(QString)), replica, SLOT(onMessage(QString)), Qt::UniqueConnection);
    connect(replica, &QRemoteObjectReplica::stateChanged, this, &QMainSocket2::stateChangedSlot, Qt::UniqueConnection);
}

void QMainSocket2::onReceiveMsg(const QString &msg)
{
    const TextCommand command(msg);
    if (receiveResult(command))
        return;

    const auto is = [&](const char *name, int leastParts) {
        return command.name() == name && command.size() >= leastParts;
    };
    if (is(SOCKET_CMD_HEARTBEAT, 2)) {
        receiveHeartBeat();
    } else if (is(SOCKET_CMD_SELECT_FROM_UPDATE, 5)) {
        emit selectFromUpdateSignal(command.number(1), command.text(2), command.text(3), command.number(4));
        qDebug() << command.number(1) << ", " << command.text(3) << ", " << command.number(4);
    } else if (is(SOCKET_CMD_AUTO_SELECT_FROM_UPDATE, 6)) {
        emit autoUpdateCmdFeedbackSignal(command.number(1), command.text(2), command.number(3), command.text(4),
                                         command.number(5));
    } else if (is(SOCKET_CMD_PRINT_CTRL_WIDGET_DISPLAY, 3)) {
        emit displayKestrafabMainWindow(false);
    } else if (is(SOCKET_CMD_KESTRAFAB_WIDGET_DISPLAY, 2)) {
        emit displayKestrafabMainWindow(true);
        sendData(command.answer());
    } else if (is(SOCKET_CMD_NETWORK_MAINWINDOW_WID, 2)) {
        emit recvNetworkMainWindowWid(command.number(1));
        sendData(command.answer());
        TV_LOG() << command.answer();
    } else if (is(SOCKET_CMD_A_KEY_PRINT, 2)) {
        emit switchWidget2PrintCtlWidgetSignal();
    } else if (is(SOCKET_CMD_MESSAGEBOX, 3)) {
        emit messageBoxDialogDiasplaySignal(command.text(1), command.number(2));
    } else if (is(SOCKET_CMD_KESTRAFAB_DIALOG, 2)) {
        emit kestrafabDialogDiaplaySignal(command.number(1));
    }
}

bool QMainSocket2::receiveResult(const TextCommand &command)
{
    for (const ResultAnswer &answer : resultAnswers) {
        if (command.name() == answer.name && command.size() > answer.resultPart) {
            emit(this->*answer.signal)(command.number(1), command.number(answer.resultPart));
            return true;
        }
    }
    return false;
}

void QMainSocket2::receiveHeartBeat()
{
    if (std::exchange(m_firstHeartBeat, false))
        loginInit(QDateTime::currentSecsSinceEpoch());
    emit heartBeatFeedbackSignal();
}

void QMainSocket2::communicationErrorSlot(QRemoteObjectNode::ErrorCode error)
{
    emit communicationErrorSignal(error);
}

void QMainSocket2::stateChangedSlot(QRemoteObjectReplica::State state, QRemoteObjectReplica::State oldState)
{
    emit stateChangedSignal(state, oldState);
}
