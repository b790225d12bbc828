#include "Control/deviceinfowidget.h"

#include "Common/modaldialog.h"
#include "Common/trace.h"
#include "Control/loginapi.h"
#include "Control/printjobcommands.h"
#include "Control/printjoboutcomes.h"
#include "host/messagedialog.h"
#include "host/progressdialog.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <utility>

using control::MessageDialog;
using namespace PrintJob;

namespace {

constexpr int secondsAfterDelivery = 2;
constexpr int unzipTicksPerSecond = 10;
constexpr std::chrono::milliseconds unzipTick(1000 / unzipTicksPerSecond);
constexpr int complete = 100;

void discard(ProgressDialog *&dialog)
{
    if (ProgressDialog *open = std::exchange(dialog, nullptr)) {
        open->close();
        open->deleteLater();
    }
}

} // namespace

void DeviceInfoWidget::startHostSlicedFile()
{
    // The panels hear this one after another, and an earlier one's notice can outlast its printer. Whichever
    // printer is current by then must not start a file of its own.
    if (!m_device || m_device->printMode != HostSlicedFile)
        return;

    // The account has one transfer file for all printers. By the time that Print is pressed for another try, it can
    // be the file of another printer's job.
    if (isCurrentPrinter())
        m_hostSlicedFile = m_loginApi->getCurrentTransferFileName();
    printBtnClicked();
}

void DeviceInfoWidget::printBtnClicked()
{
    TV_TRACE();
    if (!m_loginApi || !m_loginApi->getOnlined() || !ctlPermissionsCheck())
        return;

    if (needsTransfer(m_device->printMode) && !m_transferDialog) {
        startTransfer();
    } else if (m_device->printMode == PrinterStorageFile && !m_selectedOnlineFile.isEmpty()) {
        printCtrl(StartAction, commandPrintMode);
        markStarted();
    }
}

void DeviceInfoWidget::startTransfer()
{
    static StartLimit limitOfAllPrinters;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    if (!limitOfAllPrinters.admits(now - m_lastSec)) {
        runModal(new MessageDialog(tr("Notice"), tr("Frequent requests, please try again later."), MessageDialog::Close,
                                   this));
        return;
    }

    m_lastSec = now;
    if (m_device->printMode == LocalGcodeFile)
        m_loginApi->setCurrentTransferFile(m_currentSelectLocalFile, 0);
    else
        m_currentSelectLocalFile =
            m_hostSlicedFile.isEmpty() ? m_loginApi->getCurrentTransferFileName() : m_hostSlicedFile;

    m_transferDialog = openProgressDialog(m_currentSelectLocalFile.section('/', -1));
    connect(m_loginApi.data(), &LoginApi::setP2PTransferFileProgressValueSignal, m_transferDialog,
            &ProgressDialog::setValue, Qt::QueuedConnection);
    connect(m_loginApi.data(), &LoginApi::onlineStateChangedSignal, this, &DeviceInfoWidget::closeProgressDialog,
            Qt::UniqueConnection);
    markStarted();
    changeControls({{}, Cancel | Print});

    // Last, because a start that fails at once can show a notice, during which its result arrives for the dialog.
    TV_LOG() << "sn:" << m_device->sn << ", Start A key print. transferFile: " << m_currentSelectLocalFile;
    emit aKeyPrintSignal(m_device->sn, m_currentSelectLocalFile);
}

void DeviceInfoWidget::markStarted()
{
    m_jobClosed = false;
    m_printStarting = m_printRequested = true;
}

/// A printer that is done or stopped stays so. Without this the next redraw would leave no button at all, waiting
/// for a job that is not coming.
void DeviceInfoWidget::markStartFailed()
{
    m_printStarting = false;
    if (m_device->printMode == LocalGcodeFile)
        m_jobClosed = true;
    changeControls({Cancel | Print, {}});
}

ProgressDialog *DeviceInfoWidget::openProgressDialog(const QString &text)
{
    auto *dialog = new ProgressDialog(this);
    dialog->setText(text);
    dialog->setCancelVisible(false);
    dialog->setAutoClosed(false);
    dialog->open();
    return dialog;
}

void DeviceInfoWidget::closeProgressDialog(bool state)
{
    TV_TRACE();
    if (state)
        return;
    m_finishBtnClicked = m_progressDialogClosed = true;
    discard(m_transferDialog);
}

void DeviceInfoWidget::p2pTransferFileFinished(QString sn, QString result, QString /*extraMsg*/)
{
    TV_TRACE();
    if (!m_device)
        return;
    TV_LOG() << "sn: " << sn << ", current sn: " << m_device->sn << ", ErrorCode: " << result;
    if (sn != m_device->sn)
        return;

    const bool dialogWasOpen = m_transferDialog != nullptr;
    discard(m_transferDialog);
    TV_LOG() << "finished: " << int(dialogWasOpen);

    const TransferOutcome outcome = outcomeOfTransfer(result, dialogWasOpen, m_isNeedLevel);
    TV_LOG() << outcome.logLine;
    m_finishBtnClicked = outcome.kind == Transfer::Delivered;

    const QPointer self(this);
    switch (outcome.kind) {
    case Transfer::Delivered:
        QThread::sleep(secondsAfterDelivery);
        openUnzipProgressDialog();
        break;
    case Transfer::AwaitsLevelling:
        break;
    case Transfer::Failed:
        messageBox(tr("Failed to start the print. Try again."), NOTICE_WITHOUT_ID);
        [[fallthrough]];
    case Transfer::GivenUp:
        if (self)
            markStartFailed();
        break;
    }
}

void DeviceInfoWidget::openUnzipProgressDialog()
{
    TV_TRACE();
    const UnpackEstimate estimate = estimateUnpacking(QFileInfo(m_currentSelectLocalFile).size());
    TV_LOG() << "device is unzipping the file:" << m_currentSelectLocalFile << " size:" << estimate.mebibytes
             << "MB estimateUnzipTime:" << estimate.seconds << " Seconds";
    if (!estimate.worthShowing)
        return;

    closeUnzipProgressDialog();
    m_unzipDialog = openProgressDialog(tr("Process G-Code"));
    m_unzipProgress = 0;
    m_unzipStep = complete / (estimate.seconds * unzipTicksPerSecond);
    m_unzipTimer = new QTimer(this);
    connect(m_unzipTimer, &QTimer::timeout, this, &DeviceInfoWidget::unzipProgressUpdateSlot);
    m_unzipTimer->start(unzipTick);
}

void DeviceInfoWidget::unzipProgressUpdateSlot()
{
    TV_TRACE();
    if (!m_unzipDialog)
        return;

    // It is only an estimate, so it never claims to be complete: the printer's next state ends it.
    m_unzipProgress += m_unzipStep;
    if (m_unzipProgress < complete)
        m_unzipDialog->setValue(static_cast<int>(m_unzipProgress));
}

void DeviceInfoWidget::closeUnzipProgressDialog()
{
    // Every redraw of a running job comes here.
    if (!m_unzipDialog)
        return;
    TV_TRACE();
    discard(m_unzipDialog);
    std::exchange(m_unzipTimer, nullptr)->deleteLater();
}

void DeviceInfoWidget::openNewGCodeSlot()
{
    TV_TRACE();
    if (m_device && (m_device->deviceStatus == MQTT_PRINT_EVENT_READY || isLevelling(m_device->deviceStatus))) {
        m_device->printMode = NoPrintFile;
        m_newGcodeOpened = true;
    }
}

void DeviceInfoWidget::overspeedMessageBox(QString /*sn*/, int /*speed*/)
{
    TV_TRACE();
}
