/*
 * Reduces three inputs to one icon and text by precedence: being offline hides an alert, and an
 * alert hides the print event. The texts are only marked for translation and come back as source
 * strings.
 */
#include "Screens/printerstatus.h"

PrinterStatus printerStatusOf(bool online, mqtt_print_event_e status, mqtt_marlin_alert_event_e alert)
{
    if (!online)
        return {":/images/printerOffline.png", QT_TRANSLATE_NOOP("MainWindow", "Disconnect")};
    if (alert != MQTT_MARLIN_ALERT_NONE)
        return {":/images/printExceptional.png", QT_TRANSLATE_NOOP("MainWindow", "Error")};

    switch (status) {
    case MQTT_PRINT_EVENT_READY:
        return {":/images/printerOnline.png", QT_TRANSLATE_NOOP("MainWindow", "Click to create some stuff")};
    case MQTT_PRINT_EVENT_PAUSED:
        return {":/images/printPause.png", QT_TRANSLATE_NOOP("MainWindow", "Paused")};
    case MQTT_PRINT_EVENT_STOPPED:
        return {"", ""};
    case MQTT_PRINT_EVENT_DONE:
        return {":/images/printSuccess.png", QT_TRANSLATE_NOOP("MainWindow", "Finished")};
    // Any event without a case of its own counts as printing.
    default:
        return {":/images/printerWorking.png", QT_TRANSLATE_NOOP("MainWindow", "Printing...")};
    }
}
