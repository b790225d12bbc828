#include "Control/deviceinfowidget.h"

#include "Common/trace.h"
#include "Control/printjoboutcomes.h"
#include "host/line.h"

#include <QLabel>
#include <QPushButton>

#include <utility>

using namespace PrintJob;

void DeviceInfoWidget::deviceStatusChanged(const mqtt_print_event_e &status)
{
    TV_TRACE();
    if (!m_device)
        return;
    TV_LOG() << "sn: " << m_device->sn << ", PrintMode: " << m_device->printMode << ", status: " << status
             << ", m_finishBtnClicked: " << int(m_finishBtnClicked);

    const mqtt_print_event_e state = finishLevelling(status) ? MQTT_PRINT_EVENT_READY : status;
    if (awaitsTransferredJob(state)) {
        changeControls({{}, Edit | Cancel | Print});
    } else {
        if (needsTransfer(m_device->printMode))
            m_finishBtnClicked = m_progressDialogClosed = false;
        m_stopBtn->setEnabled(canStop(*m_device));
        m_pauseBtn->setEnabled(canPause(*m_device));
        enterState(state);
    }
    showValues();
}

/// Returns whether levelling has just ended. The last step ends it, whatever state the printer still reports.
bool DeviceInfoWidget::finishLevelling(mqtt_print_event_e status)
{
    if (status == MQTT_PRINT_EVENT_LEVELING && isLevelled(*m_device))
        m_device->deviceStatus = MQTT_PRINT_EVENT_READY;
    else if (status != MQTT_PRINT_EVENT_READY || !isLevelling(m_lastDevice.deviceStatus))
        return false;

    qDebug() << "Level finshed.";
    if (std::exchange(m_newGcodeOpened, false))
        m_device->printMode = NoPrintFile;
    return true;
}

/// Whether the printer has the file and is about to start it.
bool DeviceInfoWidget::awaitsTransferredJob(mqtt_print_event_e status) const
{
    return needsTransfer(m_device->printMode) && status == MQTT_PRINT_EVENT_READY && m_finishBtnClicked
           && !m_progressDialogClosed && answerOf(m_device->printCtrlResult) != Answer::LevelFirst;
}

void DeviceInfoWidget::enterState(mqtt_print_event_e status)
{
    switch (status) {
    case MQTT_PRINT_EVENT_READY:
        if (holdAbnormalEnd())
            return;
        enterReady();
        break;
    case MQTT_PRINT_EVENT_PRINTING:
    case MQTT_PRINT_EVENT_DOWNLOADING:
    case MQTT_PRINT_EVENT_PREHEATING:
        m_statusLabel->setText(tr("Printing..."));
        // The wait for a transferred job ends here even if the host has meanwhile opened another file, and so changed
        // the print mode. Otherwise the next local file would be offered with neither Print nor Cancel.
        m_printStarting = m_jobClosed = m_finishBtnClicked = false;
        closeUnzipProgressDialog();
        break;
    case MQTT_PRINT_EVENT_PAUSED:
        m_statusLabel->setText(tr("Paused"));
        break;
    case MQTT_PRINT_EVENT_STOPPED:
        m_finishBtnClicked = false;
        [[fallthrough]];
    case MQTT_PRINT_EVENT_DONE:
        m_statusLabel->setText(tr("Finished"));
        if (!m_jobClosed && m_lastDevice.deviceStatus != m_device->deviceStatus)
            m_device->printMode = NoPrintFile;
        break;
    case MQTT_PRINT_EVENT_LEVELING:
    case MQTT_PRINT_EVENT_LEVEL_HEATING:
        enterLevelling();
        break;
    }
    changeControls(controlsOf(status, {m_device->printMode, m_jobClosed, m_printStarting, m_editingTemperature}));
}

void DeviceInfoWidget::enterLevelling()
{
    QString text = tr("Leveling");
    if (countsLevellingSteps(*m_device)) {
        text += ' ' + levellingStepText(m_device->autoLevelProgress);
        if (m_device->autoLevelProgress > levellingSteps)
            m_device->printMode = NoPrintFile;
    }
    m_statusLabel->setText(text);
    m_values.job = m_values.speed = noValue();
    m_jobClosed = false;
}

/// A printer that is ready straight after printing has lost its job. Returns whether such a job is still on show,
/// which it is until the user closes it.
bool DeviceInfoWidget::holdAbnormalEnd()
{
    const mqtt_print_event_e previous = m_lastDevice.deviceStatus;
    if ((previous == MQTT_PRINT_EVENT_PRINTING || previous == MQTT_PRINT_EVENT_PREHEATING) && !m_jobClosed) {
        exceptionFinishedGui(true);
        m_exceptionFinished = true;
        closeUnzipProgressDialog();
    }
    if (previous == MQTT_PRINT_EVENT_PAUSED)
        m_jobClosed = true;

    if (m_exceptionFinished && m_jobClosed) {
        m_exceptionFinished = false;
        exceptionFinishedGui(false);
        m_device->printMode = NoPrintFile;
    }
    return m_exceptionFinished;
}

void DeviceInfoWidget::enterReady()
{
    // The page has loaded a file for a printer that still reports its last job. Left open, that job would take the
    // place of Print at the next redraw, and Reprint would start it under the new file's name.
    if (m_device->deviceStatus != MQTT_PRINT_EVENT_READY)
        m_jobClosed = true;

    m_statusLabel->setText(tr("Click to create some stuff"));
    m_device->marlinAlert = MQTT_MARLIN_ALERT_NONE;
    m_device->aiAlert = MQTT_AI_ALERT_HANDLED;
    if (m_device->printMode != NoPrintFile)
        TV_LOG() << "m_cancelBtn and m_printBtn show.";
    TV_LOG() << "sn: " << m_device->sn << ", mode: " << m_device->printMode;
}

void DeviceInfoWidget::exceptionFinishedGui(bool finished)
{
    qDebug() << "exceptionFinishedGui: " << finished;
    changeControls(finished ? ControlChange{Reprint | Finish, Stop | Pause} : ControlChange{{}, Reprint | Finish});
}

void DeviceInfoWidget::changeControls(ControlChange change)
{
    const std::pair<Control, QWidget *> widgets[] = {
        {Edit, m_editBtn},
        {Cancel, m_cancelBtn},
        {Print, m_printBtn},
        {Stop, m_stopBtn},
        {Pause, m_pauseBtn},
        {Continue, m_continueBtn},
        {Reprint, m_oneMoreBtn},
        {Finish, m_finishBtn},
        {FilamentRow, m_filamentLabel},
        {FilamentRow, m_filamentDisplayLabel},
        {FilamentLine, m_filamentLine},
    };
    for (const auto &[control, widget] : widgets) {
        if ((change.shown | change.hidden).testFlag(control))
            widget->setVisible(change.shown.testFlag(control));
    }
}
