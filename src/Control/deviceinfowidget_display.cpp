/*
 * Copies the state of m_device into the panel on each updateGui call. The display methods fill
 * m_values in a fixed order, where a later one may overwrite an earlier one, and showValues then
 * puts the result into the labels. updateGui reaches showValues through deviceStatusChanged, which
 * also sets the buttons, while an offline printer goes through reset instead. Fields without a
 * usable new value mostly keep their former text, so m_values carries over from one redraw to the
 * next.
 */
#include "Control/deviceinfowidget.h"

#include "Common/trace.h"
#include "Control/elidedlabel.h"
#include "Control/printjobcommands.h"
#include "host/progressbar.h"

#include <QStackedWidget>

#include <utility>

using namespace PrintJob;

namespace {

constexpr char runningColour[] = "#3FE066";
constexpr char runningTextColour[] = "#FFFFFF";
constexpr char pausedColour[] = "#4A4A4A";

/// Whether a heater's target is above its limit and has not been warned of, in which case it now counts as that.
bool isNewExcess(int current, int target, int limit, int &warnedOf)
{
    const int degrees = target / hundredths;
    // The exchange comes last so that warnedOf changes only for a real excess. With a limit of
    // 100, a target of 110 warns and is stored, a second 110 is silent, and 120 warns again.
    // Falling to 90 leaves the stored value alone, so going back to the last warned target stays
    // silent. A negative current temperature suppresses the warning and stores nothing.
    return current >= 0 && degrees > limit && std::exchange(warnedOf, degrees) != degrees;
}

} // namespace

QString DeviceInfoWidget::getTimeStr(int seconds)
{
    return timeText(seconds);
}

void DeviceInfoWidget::updateGui()
{
    TV_TRACE();
    if (!m_device)
        return;
    TV_LOG() << "updateGui:devname:" << m_device->station_name << " mode:" << m_device->printMode
             << " status:" << m_device->deviceStatus << " finished: " << int(m_finishBtnClicked);
    if (!m_device->onlined) {
        reset();
        return;
    }

    if (!m_device->station_name.isEmpty())
        m_usrNameLabel->setFullText(m_device->station_name);
    // The exchange sets the flag as it tests it, so later redraws do not load the picture again.
    if (!std::exchange(m_onlinePictureShown, true))
        m_statusPictureLabel->setPixmap(QPixmap(":/images/PrinterOnlineStatus.png"));

    // Taken before deviceStatusChanged, which can itself set the device to ready when levelling
    // ends. The test at the end therefore still uses the state this redraw began with.
    const bool ready = m_device->deviceStatus == MQTT_PRINT_EVENT_READY;
    // Has to run before displayRestingValues and displayNextFile, which replace some of the values
    // it writes.
    displayJob();
    displayProgress();
    if (!ready)
        displayLiveTemperatures();
    if (ready || m_device->deviceStatus == MQTT_PRINT_EVENT_DONE)
        displayRestingValues();
    else if (m_device->deviceStatus == MQTT_PRINT_EVENT_STOPPED)
        displayNextFile();
    deviceStatusChanged(m_device->deviceStatus);

    // Last, because the panel may not outlive a notice.
    if (!ready)
        warnOfExcessiveTargets();
}

void DeviceInfoWidget::reset()
{
    m_usrNameLabel->setFullText(m_device->station_name);
    m_statusStack->setCurrentWidget(m_statusPictureLabel);
    // Unlike a normal redraw, this drops the carried-over values, so nothing from the last job
    // stays on show while the printer is offline.
    m_values = {};
    showValues();
    changeControls({{}, allButtons});

    // Only the printer can end the estimate, which would otherwise keep the host's window locked.
    closeUnzipProgressDialog();
}

void DeviceInfoWidget::displayJob()
{
    const DeviceObject &printer = *m_device;
    const bool ready = printer.deviceStatus == MQTT_PRINT_EVENT_READY;
    const bool done = printer.deviceStatus == MQTT_PRINT_EVENT_DONE;

    if (ready)
        m_values.job = printer.fileName;
    else if (!printer.printFile.isEmpty())
        m_values.job = printer.printFile;

    // A done printer shows saveTime under "Time Saved" until its job is closed. Otherwise a stored
    // file on a ready or done printer gives leftTime, and the remaining cases give time. With
    // saveTime 300 and leftTime 900, an open done job yields 300, and a ready printer with a
    // stored file yields 900.
    const bool showsSaving = done && !m_jobClosed;
    const bool showsStoredFile = (ready || done) && printer.printMode == PrinterStorageFile;
    const qint64 seconds = showsSaving ? printer.saveTime : showsStoredFile ? printer.leftTime : printer.time;
    m_timeAboutLabel->setText(showsSaving ? tr("Time Saved") : tr("Approximate Time"));
    m_values.time = getTimeStr(static_cast<int>(seconds));

    if (printer.speed > 0)
        m_values.speed = speedText(printer.speed);
    if (printer.filamentUsed > 0)
        m_values.filament = QString::number(printer.filamentUsed) + printer.filamentUnit;
}

void DeviceInfoWidget::displayProgress()
{
    const bool paused = m_device->deviceStatus == MQTT_PRINT_EVENT_PAUSED;
    const bool running = m_device->deviceStatus == MQTT_PRINT_EVENT_PRINTING && m_device->progress >= 0;
    if (!paused && !running) {
        m_statusStack->setCurrentWidget(m_statusPictureLabel);
        return;
    }

    // Recolours only when paused changes. The new value is stored before colourProgress runs,
    // because that method reads m_progressGreyed.
    if (std::exchange(m_progressGreyed, paused) != paused)
        colourProgress();
    // Integer division drops the fraction: if hundredths is 100, 4275 shows as 42.
    m_progressBar->setValue(m_device->progress / hundredths);
    m_statusStack->setCurrentWidget(m_progressBar);
}

void DeviceInfoWidget::colourProgress()
{
    m_progressBar->setProgressValueTextColor(m_progressGreyed ? pausedColour : runningTextColour);
    m_progressBar->setProgressCheckedColor(m_progressGreyed ? pausedColour : runningColour);
}

void DeviceInfoWidget::displayLiveTemperatures()
{
    const DeviceObject &printer = *m_device;
    // Both readings must be known, or the former text stays. The heatbed is judged separately, so
    // one heater can update without the other.
    if (printer.nozzleCurrentTemp >= 0 && printer.nozzleTargetTemp >= 0)
        m_values.nozzle = temperatureText(printer.nozzleCurrentTemp, printer.nozzleTargetTemp);
    if (printer.heatBedCurrentTemp >= 0 && printer.heatBedTargetTemp >= 0)
        m_values.heatBed = temperatureText(printer.heatBedCurrentTemp, printer.heatBedTargetTemp);
}

/// For a printer that is ready or done.
void DeviceInfoWidget::displayRestingValues()
{
    const DeviceObject &printer = *m_device;
    const bool done = printer.deviceStatus == MQTT_PRINT_EVENT_DONE;

    // For a done printer the closed job decides, and for a ready one the lack of a file does. A
    // done printer with an open job shows current temperatures, since its heaters matter as they
    // cool, while a ready one with a file shows the targets.
    if (done ? m_jobClosed : printer.printMode == NoPrintFile)
        displayIdleGui();
    else if (done)
        displayTemperature(printer.nozzleCurrentTemp / hundredths, printer.heatBedCurrentTemp / hundredths);
    else
        displayTemperature(printer.nozzleTargetTemp / hundredths, printer.heatBedTargetTemp / hundredths);

    // Comes last so that a loaded local file fills in the fields that displayIdleGui may just have
    // blanked.
    if (printer.printMode == LocalGcodeFile)
        displayGcodeInfo();
}

/// A stopped printer goes on reporting its last job, which is not the one that Print would start.
void DeviceInfoWidget::displayNextFile()
{
    if (m_device->printMode == LocalGcodeFile) {
        displayGcodeInfo();
    } else if (m_device->printMode == PrinterStorageFile) {
        // Replaces the printFile name and the time that displayJob took from the last job.
        m_values.job = m_device->fileName;
        m_values.time = getTimeStr(m_device->leftTime);
    }
}

void DeviceInfoWidget::displayIdleGui()
{
    m_values.job = m_values.time = m_values.speed = m_values.filament = noValue();
    displayTemperature(m_device->nozzleCurrentTemp / hundredths, m_device->heatBedCurrentTemp / hundredths);
}

void DeviceInfoWidget::displayTemperature(int nozzle, int heatBed)
{
    // Zero or less leaves the former text, so a reading that is missing or scales down to 0 does
    // not blank the label.
    if (nozzle > 0)
        m_values.nozzle = temperatureText(nozzle);
    if (heatBed > 0)
        m_values.heatBed = temperatureText(heatBed);
}

void DeviceInfoWidget::displayGcodeInfo()
{
    if (!m_previewFile.isEmpty())
        m_values.job = m_previewFile;
    // Written even when the time is zero, whereas name, speed and filament are replaced only if
    // the file supplied them.
    m_values.time = getTimeStr(wholePart(m_gcodeTime));
    if (m_gcodeSpeed > 0)
        m_values.speed = speedText(m_gcodeSpeed);
    if (m_gcodeFilament > 0)
        m_values.filament = QString::number(wholePart(m_gcodeFilament)) + 'g';
    displayTemperature(wholePart(m_gcodeNozzleTargetTemp), wholePart(m_gcodeBedTargetTemp));
}

// Changes to m_values stay invisible until this runs, so code that alters them must call it
// afterwards.
void DeviceInfoWidget::showValues()
{
    m_printDisplayLabel->setFullText(m_values.job);
    m_timeDisplayLabel->setText(m_values.time);
    m_speedDisplayLabel->setText(m_values.speed);
    m_tempNozzleValueLabel->setText(m_values.nozzle);
    m_tempHeatBedValueLabel->setText(m_values.heatBed);
    m_filamentDisplayLabel->setText(m_values.filament);
}

void DeviceInfoWidget::warnOfExcessiveTargets()
{
    const DeviceObject &printer = *m_device;
    // isNewExcess stores the target before notify runs, so another redraw with the same target
    // does not warn twice. A false result from notify ends the method before the heatbed test
    // touches any member.
    if (isNewExcess(printer.nozzleCurrentTemp, printer.nozzleTargetTemp, nozzleLimit, m_nozzleWarnTemp)
        && !notify(NOTICE_NOZZLE_OVER_LIMIT))
        return;
    if (isNewExcess(printer.heatBedCurrentTemp, printer.heatBedTargetTemp, heatBedLimit, m_bedWarnTemp))
        notify(NOTICE_HEATBED_OVER_LIMIT);
}
