#include "Screens/printcontrolpage.h"

#include "Common/modaldialog.h"
#include "Common/trace.h"
#include "Control/deviceinfowidget.h"
#include "Control/loginapi.h"
#include "host/fdmrpcwrapper.h"
#include "host/pluginmessagedata.h"
#include "host/progressdialog.h"
#include "host/tvconst.h"

#include <QApplication>
#include <QStackedLayout>
#include <QUuid>

namespace {

/// How the latest load of any page ended. The host pushes changes only, so the next load starts from this.
bool sGcodeComplete = true;

// The number comes from outside, so it is only ever compared with addresses, never turned into one.
QWidget *widgetAtAddress(quint64 address)
{
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        if (reinterpret_cast<quintptr>(widget) == address)
            return widget;
    }
    return nullptr;
}

} // namespace

QString PrintControlPage::getPipeUURL()
{
    return "local:" + QUuid::createUuid().toString(QUuid::Id128);
}

void PrintControlPage::initGcodeSection()
{
    TV_TRACE();
    PluginMessageData request;
    request.from = TvConst::Plugin::FDM_NETWORK;
    request.dest = TvConst::Plugin::FDM_GCODE_PARSER;
    request.msg = TvConst::Msg::OPEN_PREVIEW_IN_NETWORK;
    request.map.insert(TvConst::Param::GCODE_FILE, QString(""));
    request.map.insert(TvConst::Param::HOST_ADDRESS, m_hostUrl);
    if (m_loginApi)
        emit m_loginApi->send2GcodePreviewOpen(request);

    connect(
        m_fdmRpcWrapper, &fdmRpcWrapper::widChanged, m_fdmRpcWrapper,
        [this](const QVariant &wid) { embedPreview(wid); }, Qt::DirectConnection);
}

void PrintControlPage::embedPreview(const QVariant &wid)
{
    TV_LOG() << "widChanged  in network";
    const quint64 address = wid.toULongLong();
    QWidget *preview = widgetAtAddress(address);
    if (!preview) {
        TV_LOG() << "The preview's address names no widget.";
        return;
    }

    m_gcodePreviewWidget = preview;
    m_pageStackIndex.insert(GcodePreviewPage, m_stackedLayout->addWidget(preview));
    m_fdmRpcWrapper->setPassParams(address);
}

void PrintControlPage::openGodefile(const QString &path)
{
    TV_TRACE();
    m_fdmRpcWrapper->pubMsgFromFdmGcodePaser(path);

    m_loadGcodeDialog = new ProgressDialog(this);
    m_loadGcodeDialog->setText(tr("Load G-Code"));
    m_loadGcodeDialog->setCancelVisible(false);

    // Both connections end with the dialog.
    bool complete = sGcodeComplete;
    connect(m_fdmRpcWrapper, &fdmRpcWrapper::progress, m_loadGcodeDialog, &ProgressDialog::setValue);
    connect(
        m_fdmRpcWrapper, &fdmRpcWrapper::gcodeCompleteChanged, m_loadGcodeDialog,
        [&complete](bool value) { complete = value; }, Qt::DirectConnection);
    passStatisticsToPanel();

    const QPointer<PrintControlPage> alive(this);
    runModal(m_loadGcodeDialog);
    // A load that was cut short with its page has no outcome for the other pages to start from.
    if (!alive)
        return;

    sGcodeComplete = complete;
    if (!complete || !m_currentDevice)
        return;

    // The panel forgets the speed when a stored file's job is closed, and an unchanged one is not announced again.
    m_deviceInfoWidget->setGCodeSpeedSlot(m_fdmRpcWrapper->maxSpeed());
    m_currentDevice->printMode = LocalGcodeFile;
    switchSelectWidget(GcodePreviewPage);
    if (alive)
        m_deviceInfoWidget->deviceStatusChanged(MQTT_PRINT_EVENT_READY);
}

void PrintControlPage::passStatisticsToPanel()
{
    const auto pass = [this](auto signal, auto slot) {
        connect(m_fdmRpcWrapper, signal, m_deviceInfoWidget, slot, Qt::UniqueConnection);
    };
    pass(&fdmRpcWrapper::gcodeTotalTimeChanged, &DeviceInfoWidget::setGcodeTimeSlot);
    pass(&fdmRpcWrapper::gcodeTotalFilamentChanged, &DeviceInfoWidget::setGcodeFilamentSlot);
    pass(&fdmRpcWrapper::gcodeExtruderTargetTemperatureChanged,
         &DeviceInfoWidget::setGcodeExtruderTargetTemperatureChangedSlot);
    pass(&fdmRpcWrapper::gcodeBedTargetTemperatureChanged, &DeviceInfoWidget::setGcodeBedTargetTemperatureChangedSlot);
    pass(&fdmRpcWrapper::maxSpeedChanged, &DeviceInfoWidget::setGCodeSpeedSlot);
}
