/*
 * Connects the print-job panel to LoginApi and takes in what changes about its printer. Updates
 * arrive through updateParams(), which compares the shared printer with the snapshot in
 * m_lastDevice, lets the alert and answer handlers act, redraws if needed, and then renews the
 * snapshot. The setters for the previewed file only store values for a later redraw.
 */
#include "Control/deviceinfowidget.h"

#include "Common/trace.h"
#include "Control/loginapi.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

DeviceInfoWidget::DeviceInfoWidget(QWidget *parent)
    : control::BubbleWidget(parent, Qt::NoArrow)
{
    initGui();
}

DeviceInfoWidget::~DeviceInfoWidget() = default;

// Each call adds a new set of connections, so a second call would make the slots run twice. A null
// pointer is stored but connects nothing, and setCurrentDeviceInfo() then ignores every printer.
void DeviceInfoWidget::setLoginApi(QSharedPointer<LoginApi> loginApi)
{
    m_loginApi = std::move(loginApi);
    const LoginApi *api = m_loginApi.data();
    if (!api)
        return;

    connect(api, &LoginApi::updateDeviceObjectSignal, this, &DeviceInfoWidget::updateParams);
    connect(this, &DeviceInfoWidget::printCtrlSignal, api, &LoginApi::printCtrlSignal);
    connect(this, &DeviceInfoWidget::aKeyPrintSignal, api, &LoginApi::printCtrlLoaclComputerGcodeSignal);
    connect(api, &LoginApi::printCtrlPreviewGCodeSignal, this, &DeviceInfoWidget::startHostSlicedFile);
    connect(api, &LoginApi::openNewGCodeSignal, this, &DeviceInfoWidget::openNewGCodeSlot);
    // Queued, so the slot runs later from the event loop and never inside the emitting call.
    connect(api, &LoginApi::closeP2PTransferFileProgress, this, &DeviceInfoWidget::p2pTransferFileFinished,
            Qt::QueuedConnection);
    connect(api, &LoginApi::overspeedSignal, this, &DeviceInfoWidget::overspeedMessageBox, Qt::QueuedConnection);
}

void DeviceInfoWidget::setCurrentDeviceInfo(const DeviceObjectPtr &info)
{
    if (!info || info->sn.isEmpty() || !m_loginApi)
        return;
    m_device = info;
    updateGui();
}

void DeviceInfoWidget::updateParams(DeviceObjectPtr info)
{
    // Every panel hears of every printer. Tracing the others' would grow with the square of their number.
    if (!info || info != m_device)
        return;
    TV_TRACE();
    if (m_lastDevice == *info)
        return;

    // The handlers below can run a nested event loop in which this panel is destroyed.
    const QPointer self(this);
    // A handler that finds its panel gone returns true, so the next condition stops at alerted
    // before it touches a member. A handled alert also skips the answer and the redraw for this
    // update.
    const bool alerted =
        (info->marlinAlert != m_lastDevice.marlinAlert && deviceExceptionStatusChanged(info->marlinAlert))
        || (info->aiAlert != m_lastDevice.aiAlert && AIWarningStatusChanged(info->aiAlert));
    if (!alerted && printCtrlFeedBack(info->printCtrlResult) && self)
        updateGui();
    // Copied after the handlers because they write to the shared printer. An alert they reset to
    // none is stored as none, so the same alert arriving again counts as a change and is shown
    // again.
    if (self)
        m_lastDevice = *info;
}

void DeviceInfoWidget::setPreviewFile(const QString &fileName)
{
    m_previewFile = fileName;
}

void DeviceInfoWidget::setPreviewFlag(bool flag)
{
    m_previewFlag = flag;
}

void DeviceInfoWidget::setCurrentSelectLocalFile(const QString &path)
{
    m_currentSelectLocalFile = path;
}

void DeviceInfoWidget::setGcodeTimeSlot(float seconds)
{
    TV_TRACE();
    m_gcodeTime = seconds;
    qDebug() << "gcodeTime: " << seconds;
}

void DeviceInfoWidget::setGcodeFilamentSlot(double grams)
{
    TV_TRACE();
    m_gcodeFilament = grams;
}

void DeviceInfoWidget::setGcodeExtruderTargetTemperatureChangedSlot(float degrees)
{
    TV_TRACE();
    m_gcodeNozzleTargetTemp = degrees;
}

void DeviceInfoWidget::setGcodeBedTargetTemperatureChangedSlot(float degrees)
{
    TV_TRACE();
    m_gcodeBedTargetTemp = degrees;
    qDebug() << "gcodebedTargetTemperature: " << degrees;
}

void DeviceInfoWidget::setGCodeSpeedSlot(float speed)
{
    TV_TRACE();
    m_gcodeSpeed = speed;
    qDebug() << "GCode Speed: " << speed;
}

void DeviceInfoWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        setCaptions();
        m_aboutBtn->setText(tr("About"));
        m_statusLabel->setText(tr("Click to create some stuff"));
    }
    control::BubbleWidget::changeEvent(event);
}
