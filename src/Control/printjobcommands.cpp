/*
 * Builds the JSON commands for a printer and limits how often a transfer may start. Most commands
 * go through signedCommand(), which adds the type and the account to their own fields; nothing is
 * sent from here.
 */
#include "Control/printjobcommands.h"

#include "Control/loginapi.h"
#include "Control/printjobtexts.h"

namespace PrintJob {

namespace {

enum Levelling : int { StartLevelling = 0, StopLevelling = 1 };

QJsonObject signedCommand(const LoginApi &account, mqtt_command_type_e type, QJsonObject fields)
{
    // Replaces a field of the same name, so callers must not use these three keys for their own
    // values.
    fields.insert("commandType", type);
    fields.insert("userName", account.getUserName());
    fields.insert("userId", account.getUserId());
    return fields;
}

QJsonObject temperatureCommand(const LoginApi &account, mqtt_command_type_e type, int degrees)
{
    // Printers expect the capital here, unlike in the other commands.
    return {{"CommandType", type}, {"userId", account.getUserId()}, {"value", degrees * hundredths}};
}

} // namespace

QJsonObject controlCommand(const LoginApi &account, int action, int printMode, const QString &filePath)
{
    return signedCommand(account, MQTT_CMD_PRINT_CONTROL,
                         {{"value", action}, {"printMode", printMode}, {"filePath", filePath}});
}

QJsonObject startLevellingCommand()
{
    return {{"commandType", MQTT_CMD_AUTO_LEVEL}, {"value", StartLevelling}};
}

QJsonObject stopLevellingCommand(const LoginApi &account)
{
    return signedCommand(account, MQTT_CMD_AUTO_LEVEL, {{"value", StopLevelling}});
}

QJsonObject gcodeInfoQuery(const LoginApi &account, const QString &filePath)
{
    return signedCommand(account, MQTT_CMD_GCODE_INFO, {{"filePath", filePath}, {"type", 0}});
}

QJsonArray temperatureCommands(const LoginApi &account, int nozzle, int heatBed)
{
    // Always holds both commands, the nozzle's first. A nozzle target of 210 degrees goes out as
    // 21000.
    return {temperatureCommand(account, MQTT_CMD_NOZZLE_TEMP, nozzle),
            temperatureCommand(account, MQTT_CMD_HOTBED_TEMP, heatBed)};
}

bool StartLimit::admits(qint64 secondsSinceLastStart)
{
    constexpr int waitStep = 5;
    constexpr int mostRefusals = 5;

    // The wait grows by 5 seconds with each refusal. Tries at 2, 6, 12, 16 and 20 seconds fall
    // short of 5, 10, 15, 20 and 25 and are refused; the sixth is admitted whatever the time, and
    // the count starts again.
    const bool refused = m_refusals < mostRefusals && secondsSinceLastStart < waitStep * (m_refusals + 1);
    m_refusals = refused ? m_refusals + 1 : 0;
    return !refused;
}

} // namespace PrintJob
