#pragma once

#include "Control/deviceobject.h"

#include <QFlags>

/// What the print-job panel offers in each state of the printer.
namespace PrintJob {

/// The parts of the panel that come and go.
enum Control {
    Edit = 1 << 0,
    Cancel = 1 << 1,
    Print = 1 << 2,
    Stop = 1 << 3,
    Pause = 1 << 4,
    Continue = 1 << 5,
    Reprint = 1 << 6,
    Finish = 1 << 7,
    FilamentRow = 1 << 8,
    FilamentLine = 1 << 9,
};
Q_DECLARE_FLAGS(Controls, Control)
Q_DECLARE_OPERATORS_FOR_FLAGS(Controls)

/// The row at the foot of the panel.
constexpr Controls allButtons = Cancel | Print | Stop | Pause | Continue | Reprint | Finish;

/// A control that is in neither set stays as it is.
struct ControlChange
{
    Controls shown = {};
    Controls hidden = {};
};

/// What decides the controls, besides the print state.
struct Situation
{
    PrintMode mode = NoPrintFile;
    bool jobClosed = false;
    bool starting = false;
    bool editingTemperature = false;
};

ControlChange controlsOf(mqtt_print_event_e status, const Situation &situation);

bool canStop(const DeviceObject &printer);
bool canPause(const DeviceObject &printer);

/// Whether the job's file lies on the computer, and so has to be sent.
bool needsTransfer(PrintMode mode);

bool isLevelling(mqtt_print_event_e status);
/// Whether the printer has reported its last levelling step. Only the two known models ever do.
bool isLevelled(const DeviceObject &printer);
bool countsLevellingSteps(const DeviceObject &printer);

/// The number of steps that is shown, for both models.
constexpr int levellingSteps = 49;

} // namespace PrintJob
