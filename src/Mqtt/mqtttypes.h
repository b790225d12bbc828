#pragma once

#include <QMap>
#include <QVariant>

// Printers may send numbers that have no name here, so each enum can hold any int.

/// The type of a command or a notice, carried under "commandType".
enum mqtt_command_type_e : int {
    MQTT_CMD_EVENT_NOTICE = 1000,
    MQTT_CMD_PRINT_PROGRESS = 1001,
    MQTT_CMD_FIRMWARE_VERSION = 1002,
    MQTT_CMD_NOZZLE_TEMP = 1003,
    MQTT_CMD_HOTBED_TEMP = 1004,
    MQTT_CMD_FAN_SPEED = 1005,
    MQTT_CMD_PRINT_SPEED = 1006,
    MQTT_CMD_AUTO_LEVEL = 1007,
    MQTT_CMD_PRINT_CONTROL = 1008,
    MQTT_CMD_FILE_LIST = 1009,
    MQTT_CMD_GCODE_INFO = 1010,
    MQTT_CMD_FIRMWARE_UPDATE_AUTH = 1011,
    MQTT_CMD_GCODE_DOWNLOAD = 1020,
    MQTT_CMD_Z_AXIS_OFFSET = 1021,
    MQTT_CMD_EXTRUDE_STEP = 1022,
    MQTT_CMD_LOAD_MATERIAL = 1023,
    MQTT_CMD_MOVE_STEP = 1024,
    MQTT_CMD_MOVE_DIRECTION = 1025,
    MQTT_CMD_MOVE_ZERO = 1026,
    MQTT_CMD_DEVICE_STATUS = 1027,
    MQTT_CMD_ONLINE_NOTICE = 1028,
    MQTT_CMD_FACTORY_RESET = 1029,
    MQTT_CMD_BROADCAST = 1031,
    MQTT_CMD_FILE_URL = 1044,
    MQTT_CMD_SELF_CHECK = 1049,
};

/// An event notice's "subType", which says what its "value" is.
enum EventSubType : int { PrintStateEvent = 1, FirmwareAlertEvent = 2, CameraAlertEvent = 3 };

/// The value of a PrintStateEvent.
enum mqtt_print_event_e : int {
    MQTT_PRINT_EVENT_READY = 0,
    MQTT_PRINT_EVENT_PRINTING = 1,
    MQTT_PRINT_EVENT_PAUSED = 2,
    MQTT_PRINT_EVENT_STOPPED = 3,
    MQTT_PRINT_EVENT_DONE = 4,
    MQTT_PRINT_EVENT_LEVELING = 5,
    MQTT_PRINT_EVENT_DOWNLOADING = 6,
    MQTT_PRINT_EVENT_LEVEL_HEATING = 7,
    MQTT_PRINT_EVENT_PREHEATING = 8,
};

/// Whether a printer in this state can take a new job.
constexpr bool isIdle(mqtt_print_event_e state)
{
    return state == MQTT_PRINT_EVENT_READY || state == MQTT_PRINT_EVENT_STOPPED || state == MQTT_PRINT_EVENT_DONE;
}

/// The value of a FirmwareAlertEvent.
enum mqtt_marlin_alert_event_e : int {
    MQTT_MARLIN_ALERT_NONE = 0,
    MQTT_MARLIN_ALERT_PRINTER_ERROR_1 = 1,
    MQTT_MARLIN_ALERT_PRINTER_ERROR_2 = 2,
    MQTT_MARLIN_ALERT_NOZZLE_HEATING = 3,
    MQTT_MARLIN_ALERT_HEATBED_HEATING = 4,
    MQTT_MARLIN_ALERT_GCODE_PROCESS = 5,
    MQTT_MARLIN_ALERT_FILAMENT_1 = 6,
    MQTT_MARLIN_ALERT_FILAMENT_2 = 7,
    MQTT_MARLIN_ALERT_AUTO_LEVEL = 8,
    MQTT_MARLIN_ALERT_CHECK_DEVICE_1 = 9,
    MQTT_MARLIN_ALERT_CHECK_DEVICE_2 = 10,
    MQTT_MARLIN_ALERT_CHECK_DEVICE_3 = 11,
    MQTT_MARLIN_ALERT_CHECK_DEVICE_4 = 12,
    MQTT_MARLIN_ALERT_POWER_OFF = 13,
};

/// The value of a CameraAlertEvent.
enum mqtt_ai_alert_event_e : int {
    MQTT_AI_ALERT_NONE = 0,
    MQTT_AI_ALERT_WARNING_1 = 1,
    MQTT_AI_ALERT_WARNING_2 = 2,
    MQTT_AI_ALERT_HANDLED = 3,
};

/// For each printer's serial number, its last notice of each type, as a QVariantMap.
using MqttNoticeMap = QMap<QString, QMap<mqtt_command_type_e, QVariant>>;

Q_DECLARE_METATYPE(mqtt_command_type_e)
