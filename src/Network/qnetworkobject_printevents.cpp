#include "Network/qnetworkobject.h"

#include "Common/trace.h"

namespace {

QString eventText(mqtt_print_event_e event)
{
    switch (event) {
    case MQTT_PRINT_EVENT_READY:
        return QObject::tr("Ready to Print");
    case MQTT_PRINT_EVENT_PRINTING:
        return QObject::tr("Printing...");
    case MQTT_PRINT_EVENT_PAUSED:
        return QObject::tr("Paused");
    case MQTT_PRINT_EVENT_STOPPED:
        return QObject::tr("Print Stopped");
    case MQTT_PRINT_EVENT_DONE:
        return QObject::tr("Print's done");
    case MQTT_PRINT_EVENT_LEVELING:
        return QObject::tr("Leveling");
    case MQTT_PRINT_EVENT_DOWNLOADING:
        return QObject::tr("Downloading...");
    case MQTT_PRINT_EVENT_LEVEL_HEATING:
        return QObject::tr("Leveling and Heating...");
    case MQTT_PRINT_EVENT_PREHEATING:
        return QObject::tr("Preheating...");
    }
    return {};
}

} // namespace

QString QNetworkObject::getCurrentPrintEventStr(mqtt_print_event_e event)
{
    TV_TRACE();
    const QString text = "mqtt_print_event_e: " + eventText(event);
    TV_LOG() << text;
    return text;
}
