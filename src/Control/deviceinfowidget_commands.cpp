/*
 * Turns button presses on the printer panel into commands for the printer held in m_device.
 * Handlers that would change what the printer does start with ctlPermissionsCheck, which also
 * proves m_device is set; stopping, pausing and reprinting then ask through confirm. Job commands
 * leave through printCtrl, which spaces them out, while the levelling stop and the temperatures
 * are emitted directly. The handlers also set m_jobClosed and the device's printMode, which the
 * display code reads at the next redraw.
 */
#include "Control/deviceinfowidget.h"

#include "Common/currentpage.h"
#include "Common/trace.h"
#include "Control/loginapi.h"
#include "Control/printjobcommands.h"
#include "host/messagedialog.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

using control::MessageDialog;
using namespace PrintJob;

// A command that comes less than commandInterval seconds after the last one sent is dropped
// without a message. m_device must be set.
void DeviceInfoWidget::printCtrl(int value, int printMode)
{
    TV_TRACE();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const qint64 elapsed = now - m_lastSec;
    qDebug() << "currentSec: " << now << ", m_lastSec: " << m_lastSec << ", result: " << elapsed;
    if (elapsed < commandInterval)
        return;

    // Stored only for a command that goes out, so dropped presses do not prolong the wait.
    m_lastSec = now;
    emit printCtrlSignal(m_device->sn, controlCommand(*m_loginApi, value, printMode, m_selectedOnlineFile));
}

bool DeviceInfoWidget::isCurrentPrinter() const
{
    // Without the null test, a panel with no printer would match when no printer is current
    // either.
    return m_device && m_loginApi->getCurrentDeviceObject() == m_device;
}

bool DeviceInfoWidget::ctlPermissionsCheck()
{
    TV_TRACE();
    if (!isCurrentPrinter())
        return false;
    if (m_device->is_command)
        return true;

    qDebug() << "current station name: " << m_loginApi->getCurrentDeviceObject()->station_name
             << ", this station name: " << m_device->station_name;
    messageBox(tr("You don't have printer control permissions."), NOTICE_WITHOUT_ID);
    return false;
}

bool DeviceInfoWidget::confirm(const QString &question)
{
    return ask(new MessageDialog(tr("Notice"), question, MessageDialog::Confirm | MessageDialog::Cancel, nullptr))
           == MessageDialog::Confirm;
}

void DeviceInfoWidget::aboutBtnClicked()
{
    TV_TRACE();
    qDebug() << "About.";
}

void DeviceInfoWidget::cancelBtnClicked()
{
    TV_TRACE();
    if (m_device)
        returnToFileChoice();
}

void DeviceInfoWidget::stopBtnClicked()
{
    TV_TRACE();
    // The question appears only once permission is given, and any answer but Confirm leaves the
    // print running.
    if (!ctlPermissionsCheck() || !confirm(tr("Are you sure you want to stop printing?")))
        return;

    if (isLevelling(m_device->deviceStatus)) {
        emit printCtrlSignal(m_device->sn, stopLevellingCommand(*m_loginApi));
        forgetStoredFileSpeed();
    } else {
        printCtrl(StopAction, commandPrintMode);
    }
}

void DeviceInfoWidget::pauseBtnClicked()
{
    TV_TRACE();
    if (ctlPermissionsCheck() && confirm(tr("Are you sure you want to pause printing?")))
        printCtrl(PauseAction, commandPrintMode);
}

void DeviceInfoWidget::continueBtnClicked()
{
    TV_TRACE();
    if (ctlPermissionsCheck())
        printCtrl(ResumeAction, commandPrintMode);
}

void DeviceInfoWidget::oneMoreBtnClicked()
{
    TV_TRACE();
    if (!ctlPermissionsCheck()
        || !confirm(tr("A new print job will begin. Clear the heatbed before starting. Are you ready?")))
        return;

    // While m_jobClosed is true, a printer that is done shows idle values, so a reprint has to
    // reopen the job.
    m_jobClosed = false;
    m_printRequested = true;
    printCtrl(ReprintAction, commandPrintMode);
}

void DeviceInfoWidget::finishBtnClicked()
{
    TV_TRACE();
    if (!ctlPermissionsCheck())
        return;

    m_jobClosed = true;
    // Must come before returnToFileChoice, which resets the printMode that this call tests.
    forgetStoredFileSpeed();
    returnToFileChoice();
}

void DeviceInfoWidget::forgetStoredFileSpeed()
{
    if (m_device->printMode == PrinterStorageFile)
        m_gcodeSpeed = unknownSpeed;
}

void DeviceInfoWidget::returnToFileChoice()
{
    m_device->printMode = NoPrintFile;
    emit switchSelectFileSignal(ChooseFilePage);
}

void DeviceInfoWidget::setSelectedOnlineFile(const QString &path)
{
    TV_TRACE();
    if (!m_device)
        return;

    m_selectedOnlineFile = path;
    m_device->printMode = PrinterStorageFile;
    emit m_loginApi->queryGCodeInfoSignal(m_device->sn, gcodeInfoQuery(*m_loginApi, path));
    // With the job closed, enterState leaves the new printMode alone when the printer turns out to
    // be done or stopped.
    m_jobClosed = true;
}

void DeviceInfoWidget::editBtnClicked()
{
    TV_TRACE();
    if (!ctlPermissionsCheck())
        return;

    // Whole degrees go into the box, which clamps them to its range, so a negative target opens as
    // 0.
    m_nozzleSpinBox->setValue(m_device->nozzleTargetTemp / hundredths);
    m_heatBedSpinBox->setValue(m_device->heatBedTargetTemp / hundredths);
    setEditingTemperature(true);
}

void DeviceInfoWidget::cancelEditClicked()
{
    TV_TRACE();
    setEditingTemperature(false);
}

void DeviceInfoWidget::exitEditingTemperatureSlot()
{
    TV_TRACE();
    // Without this test, m_editBtn would be shown even where changeControls had hidden it.
    if (m_editingTemperature)
        setEditingTemperature(false);
}

void DeviceInfoWidget::okEditClicked()
{
    TV_TRACE();
    // A refusal leaves the boxes open with the typed values.
    if (!ctlPermissionsCheck())
        return;

    emit m_loginApi->setTemperatureArraySignal(
        m_device->sn, temperatureCommands(*m_loginApi, m_nozzleSpinBox->value(), m_heatBedSpinBox->value()));
    setEditingTemperature(false);
}

void DeviceInfoWidget::setEditingTemperature(bool editing)
{
    m_editingTemperature = editing;
    m_tempNozzleValueLabel->setHidden(editing);
    m_tempHeatBedValueLabel->setHidden(editing);
    m_editBtn->setHidden(editing);
    m_nozzleSpinBox->setVisible(editing);
    m_heatBedSpinBox->setVisible(editing);
    m_okEditBtn->setVisible(editing);
    m_cancelEditBtn->setVisible(editing);
}
