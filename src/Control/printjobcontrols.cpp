/*
 * Works out which parts of the panel to show and hide, without touching a widget or keeping state.
 * controlsOf() picks the buttons for the print state and then adjusts the filament parts, while
 * the small predicates answer single questions about a printer.
 */
#include "Control/printjobcontrols.h"

namespace PrintJob {

namespace {

constexpr Controls startButtons = Cancel | Print;
constexpr Controls endButtons = Reprint | Finish;

/// Shows these, and hides the other buttons.
ControlChange only(Controls shown)
{
    // Edit is not in allButtons, so it is added here, or it would linger after a change of state.
    // The filament parts are in neither set and stay as they are.
    return {shown, (allButtons | Edit) & ~shown};
}

ControlChange whileRunning(Controls buttons, const Situation &situation)
{
    // During editing Edit is not among the shown, so only() hides it.
    return only(situation.editingTemperature ? buttons : buttons | Edit);
}

ControlChange afterJob(const Situation &situation)
{
    if (situation.jobClosed) {
        const bool fileChosen = situation.mode == LocalGcodeFile || situation.mode == PrinterStorageFile;
        return only(fileChosen ? startButtons : Controls());
    }
    ControlChange change = only(endButtons);
    // Empties only the shown set. Reprint and Finish are not in the hidden set either, so they
    // keep their present state while the other buttons go.
    if (situation.starting)
        change.shown = {};
    return change;
}

} // namespace

ControlChange controlsOf(mqtt_print_event_e status, const Situation &situation)
{
    // A status without a case below returns two empty sets, which changes nothing.
    ControlChange change;
    switch (status) {
    case MQTT_PRINT_EVENT_READY:
        change = only(situation.mode == NoPrintFile ? Controls() : startButtons);
        change.shown |= FilamentRow | FilamentLine;
        break;
    case MQTT_PRINT_EVENT_PRINTING:
    case MQTT_PRINT_EVENT_DOWNLOADING:
    case MQTT_PRINT_EVENT_PREHEATING:
        change = whileRunning(Stop | Pause, situation);
        change.hidden |= FilamentLine;
        break;
    case MQTT_PRINT_EVENT_PAUSED:
        change = whileRunning(Stop | Continue, situation);
        break;
    case MQTT_PRINT_EVENT_STOPPED:
    case MQTT_PRINT_EVENT_DONE:
        change = afterJob(situation);
        break;
    case MQTT_PRINT_EVENT_LEVELING:
    case MQTT_PRINT_EVENT_LEVEL_HEATING:
        change = only(Stop);
        change.hidden |= FilamentRow | FilamentLine;
        break;
    }
    return change;
}

bool canStop(const DeviceObject &printer)
{
    return printer.printMode != NoPrintFile || printer.deviceStatus == MQTT_PRINT_EVENT_READY;
}

bool canPause(const DeviceObject &printer)
{
    return canStop(printer) && printer.deviceStatus != MQTT_PRINT_EVENT_PREHEATING;
}

bool needsTransfer(PrintMode mode)
{
    return mode == HostSlicedFile || mode == LocalGcodeFile;
}

bool isLevelling(mqtt_print_event_e status)
{
    return status == MQTT_PRINT_EVENT_LEVELING || status == MQTT_PRINT_EVENT_LEVEL_HEATING;
}

bool isLevelled(const DeviceObject &printer)
{
    // The W3011 reports one more step than it shows.
    const int lastStep = printer.deviceType == DeviceTypeW3011 ? levellingSteps + 1 : levellingSteps;
    // The W3010 is done at 49 and the W3011 at 50. Other models are ruled out first, whatever
    // progress they report.
    return countsLevellingSteps(printer) && printer.autoLevelProgress >= lastStep;
}

bool countsLevellingSteps(const DeviceObject &printer)
{
    return printer.deviceType == DeviceTypeW3010 || printer.deviceType == DeviceTypeW3011;
}

} // namespace PrintJob
