#pragma once

#include "Mqtt/mqtttypes.h"

/// How the printer list sums up a printer. Both texts are empty for a printer whose job was stopped.
struct PrinterStatus
{
    const char *icon; ///< a resource path
    const char *text; ///< to be translated in the context "MainWindow"
};

PrinterStatus printerStatusOf(bool online, mqtt_print_event_e status, mqtt_marlin_alert_event_e alert);
