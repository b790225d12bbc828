#include "Network/qnetworkobject.h"

#include "Common/modaldialog.h"
#include "Common/trace.h"
#include "Control/loginapi.h"
#include "P2P/qp2pbreakpoint.h"
#include "Screens/mainwindow.h"
#include "host/messagedialog.h"

void QNetworkObject::messageBox(const QString &message, int id)
{
    TV_TRACE();
    if (!canShowNotice() || !claimNoticeId(id))
        return;

    auto *dialog = new control::MessageDialog(tr("Notice"), message, control::MessageDialog::Close, container());
    connect(this, &QNetworkObject::closeAllWidgetSignal, dialog, &QDialog::reject);

    const QPointer<QNetworkObject> self(this);
    messageBoxShowing = true;
    runModal(dialog);
    if (!self)
        return;
    messageBoxShowing = false;
    if (mainWindow)
        emit mainWindow->refreshBtnSignal();
}

bool QNetworkObject::canShowNotice() const
{
    if (!mainWindow || messageBoxShowing)
        return false;
    return container() ? container()->isVisible() : !mainWindow->isHidden();
}

bool QNetworkObject::claimNoticeId(int id)
{
    MessageMap &table = mainWindow->getMessageMap();
    for (auto row = table.begin(); row != table.end(); ++row) {
        if (row.key().second == id) {
            TV_LOG() << "id: " << id << ", " << row.key().first << ", " << *row;
            return std::exchange(*row, false);
        }
    }
    return true;
}

void QNetworkObject::updateCurrentSnDataSlot(const QString &sn)
{
    TV_LOG() << "Current Sn:" << sn;
    emit setMqttSnSignal(sn);
}

void QNetworkObject::mqttConnectChangedSlot(QMqttClient::ClientState state)
{
    qDebug() << "mqttConnectChangedSlot state: " << state;
    if (state == QMqttClient::Disconnected)
        brokerLost();
    // A connection's report can still be on its way here when the user signs out.
    else if (state == QMqttClient::Connected && isLogin)
        m_loginApi->onlinedChanged(true);
}

void QNetworkObject::brokerLost()
{
    m_loginApi->onlinedChanged(false);
    emit p2pCtrl->threadStatusChanged(0);
    // Their dialogs have just closed, so they would start unseen.
    failWaitingStarts();
}

void QNetworkObject::mqttResponsedSlot(const MqttNoticeMap &notices)
{
    TV_LOG() << "thread: " << QThread::currentThread() << ", Data Changed: " << m_noticeMapText.of(notices);
    mqttRecvData = notices;
    m_loginApi->updateMqttDataSlot(notices);
}
