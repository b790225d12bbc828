/*
 * Turns a printer's alerts and command answers into notices and questions. updateParams() calls
 * the three handlers, which raise notices through notify() and questions through ask(). Both can
 * run a nested event loop that outlives the panel, so they report whether it still exists, and
 * callers must leave its members alone if it does not. Handled alerts and answers are reset in the
 * shared printer.
 */
#include "Control/deviceinfowidget.h"

#include "Common/modaldialog.h"
#include "Common/noticetexts.h"
#include "Common/trace.h"
#include "Control/loginapi.h"
#include "Control/printjobcommands.h"
#include "Control/printjoboutcomes.h"
#include "host/messagedialog.h"

#include <QPointer>
#include <QThread>

using control::MessageDialog;
using namespace PrintJob;

namespace {

/// Lets the unpacking estimate leave the screen before the notice comes, in milliseconds.
constexpr int pauseBeforeProcessAlert = 200;

constexpr int stopWriter = 0;

} // namespace

bool DeviceInfoWidget::deviceExceptionStatusChanged(const mqtt_marlin_alert_event_e &status)
{
    TV_TRACE();
    if (!m_device)
        return false;
    TV_LOG() << "status: " << status;
    if (status == MQTT_MARLIN_ALERT_NONE)
        return false;

    if (status == MQTT_MARLIN_ALERT_GCODE_PROCESS) {
        closeUnzipProgressDialog();
        QThread::msleep(pauseBeforeProcessAlert);
    }
    if (const std::optional<NoticeId> notice = noticeOfAlert(status)) {
        TV_LOG() << noticeText(*notice);
        // The panel is gone. Returning true tells updateParams() that the alert was handled, which
        // keeps it from using members.
        if (!notify(*notice))
            return true;
    }
    // Also reached by an alert that has no notice, so that one is cleared silently.
    m_device->marlinAlert = MQTT_MARLIN_ALERT_NONE;
    return true;
}

bool DeviceInfoWidget::AIWarningStatusChanged(const mqtt_ai_alert_event_e &status)
{
    TV_TRACE();
    if (!m_device)
        return false;
    TV_LOG() << "status: " << status;
    if (status != MQTT_AI_ALERT_WARNING_1 && status != MQTT_AI_ALERT_WARNING_2)
        return false;

    // The handled mark goes on the printer only if the panel survives, because m_device is a
    // member.
    if (notify(NOTICE_AI_ERROR_DETECTED))
        m_device->aiAlert = MQTT_AI_ALERT_HANDLED;
    return true;
}

bool DeviceInfoWidget::printCtrlFeedBack(int result)
{
    TV_TRACE();
    if (!m_device)
        return true;
    // Recorded before a notice can open a nested event loop, so an update arriving meanwhile is
    // compared with this answer.
    m_lastDevice.printCtrlResult = m_device->printCtrlResult;
    TV_LOG() << "Print Ctrl Result: " << result;

    const Answer answer = answerOf(result);
    if (answer == Answer::Failed) {
        notify(NOTICE_PRINT_FAILED);
    } else if (answer == Answer::LevelFirst && !isLevelled(*m_device)) {
        // The need is remembered even if the question is not asked now. It is asked only for a
        // print started from this panel, and only while the printer is ready.
        m_isNeedLevel = true;
        if (m_printRequested && m_device->deviceStatus == MQTT_PRINT_EVENT_READY)
            offerLevelling();
    }
    // Uses only the local answer, since the panel may be gone by now. A failure returns false, so
    // it causes no redraw.
    return answer == Answer::Accepted || answer == Answer::LevelFirst;
}

void DeviceInfoWidget::offerLevelling()
{
    // Cleared before the question opens, so that an update handled in its nested event loop does
    // not ask a second time.
    m_printRequested = false;
    auto *prompt =
        new MessageDialog(tr("Notice"), tr("Before starting, we suggest running the Auto-Level for a better"),
                          MessageDialog::Confirm | MessageDialog::Cancel, nullptr);
    prompt->setAutoLevelText(tr("Cancel"), tr("Auto-Level"));

    emit m_loginApi->isNeedLevelSignal(m_device->sn, true);
    // A job that depends on a transfer has that transfer ended before the question appears.
    if (needsTransfer(m_device->printMode)) {
        closeProgressDialog(false);
        emit m_loginApi->exitThransferThread(stopWriter);
    }

    // Without a choice the panel no longer exists, so nothing below may run.
    const std::optional<int> choice = ask(prompt);
    if (!choice)
        return;

    m_isNeedLevel = false;
    emit m_loginApi->isNeedLevelSignal(m_device->sn, false);
    if (*choice == MessageDialog::Cancel)
        m_jobClosed = true;
    else if (*choice == MessageDialog::Confirm)
        emit printCtrlSignal(m_device->sn, startLevellingCommand());

    // So that the same answer is not handled twice.
    m_device->printCtrlResult = m_lastDevice.printCtrlResult = 0;
}

void DeviceInfoWidget::messageBox(const QString &text, int id)
{
    TV_TRACE();
    emit m_loginApi->messageBoxDialogSignal(text, id);
}

bool DeviceInfoWidget::notify(NoticeId id)
{
    // A QPointer becomes null when its object is destroyed, so it can be tested after the signal
    // returns even if this panel cannot.
    const QPointer self(this);
    messageBox(noticeText(id), id);
    return !self.isNull();
}

std::optional<int> DeviceInfoWidget::ask(QDialog *question)
{
    const QPointer self(this);
    // The panel is passed as owner, so destroying it rejects the question and ends the nested
    // loop. The empty result then differs from a real choice to cancel.
    const int choice = runModal(question, this);
    return self ? std::optional(choice) : std::nullopt;
}
