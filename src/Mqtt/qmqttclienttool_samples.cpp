/*
 * Hands fixed, ready-made requests for the printer m_sn to the client's message builders. A
 * sending method passes its own name, through __func__, to sendSample(), which finds the topic and
 * the payload under that name in a single table. It then makes the printer current and picks the
 * builder that suits the payload's JSON type. Method names and table keys therefore form one
 * contract: renaming a method means renaming its key as well.
 */
#include "Mqtt/qmqttclienttool.h"

#include "Common/trace.h"
#include "Mqtt/mqtttopics.h"

namespace {

// One table entry: where a request goes and what it carries. It holds no serial number, so the
// same entry serves whichever printer is selected when it is sent.
struct Sample
{
    // A function rather than a finished string, because the topic depends on the serial number,
    // which is known only at the time of sending. The entries use MqttTopics::command or
    // MqttTopics::query.
    QString (*topic)(const QString &sn);
    // Either an object, for a single command, or an array of such objects. sendSample() has to
    // tell the two apart.
    QJsonValue json;
};

// Builds one command by adding its type to the given fields. The fields are taken by value, so the
// caller's object stays as it was. With no fields, the result holds "commandType" alone.
QJsonObject object(mqtt_command_type_e type, QJsonObject fields = {})
{
    // Set last, so it would replace a "commandType" among the fields: the type argument wins.
    fields["commandType"] = type;
    return fields;
}

/// What the member of this name sends.
const Sample &sampleOf(const char *operation)
{
    using MqttTopics::command;
    using MqttTopics::query;
    // Built once, on the first call, and kept until the program ends, so the references handed out
    // stay valid. Each key must match the spelling and case of the method that sends it.
    static const std::map<QByteArray, Sample> samples = {
        {"specifyFiles",
         {query, object(MQTT_CMD_GCODE_INFO, {{"filePath", "/tmp/udisk0/test-cube.gcode"}, {"type", 0}})}},
        {"setPrintBegin",
         {command,
          QJsonArray{object(MQTT_CMD_NOZZLE_TEMP, {{"value", 20000}}), object(MQTT_CMD_HOTBED_TEMP, {{"value", 6000}}),
                     object(MQTT_CMD_PRINT_SPEED, {{"value", 300}}), object(MQTT_CMD_FAN_SPEED, {{"value", 100}}),
                     object(MQTT_CMD_PRINT_CONTROL, {{"value", 1}, {"userId", ""}, {"printMode", 1}})}}},
        {"selectSystemFirmwareVersion", {query, object(MQTT_CMD_FIRMWARE_VERSION)}},
        {"setTSprayeReport", {command, object(MQTT_CMD_NOZZLE_TEMP, {{"value", 20000}})}},
        {"setTHotBedReport", {command, object(MQTT_CMD_HOTBED_TEMP, {{"value", 5000}})}},
        {"setFanRSpeedReport", {command, object(MQTT_CMD_FAN_SPEED, {{"value", 25}})}},
        {"setPrintSpeedReport", {command, object(MQTT_CMD_PRINT_SPEED, {{"value", 500}})}},
        {"setAutomaticLevel", {command, object(MQTT_CMD_AUTO_LEVEL)}},
        {"requestDeviceLocalList", {query, object(MQTT_CMD_FILE_LIST, {{"value", 1}})}},
        {"requestParticularGCodeInformation",
         {query, object(MQTT_CMD_GCODE_INFO,
                        {{"filePath", "/usr/data/local/model/固定在立方体中的球体.gcode"}, {"type", 0}})}},
        {"authDeviceUpdateFirmware", {command, object(MQTT_CMD_FIRMWARE_UPDATE_AUTH, {{"value", 1}})}},
        {"gcodeDownload",
         {command, object(MQTT_CMD_GCODE_DOWNLOAD, {{"fileSize", 1},
                                                    {"url", "https://files.example/sample.gcode"},
                                                    {"md5", "zzzzzzzzzzzzzzzzzz"},
                                                    {"modelUrl", "https://files.example/sample.jpg"},
                                                    {"modelId", ""}})}},
        {"makeUpForZAxis", {command, object(MQTT_CMD_Z_AXIS_OFFSET, {{"value", 50}})}},
        {"setExtrudeStep", {command, object(MQTT_CMD_EXTRUDE_STEP, {{"value", 1}})}},
        {"setInAMaterial", {command, object(MQTT_CMD_LOAD_MATERIAL, {{"flag", 1}, {"value", 10}})}},
        {"setMoveStep", {command, object(MQTT_CMD_MOVE_STEP, {{"value", 1}})}},
        {"setMoveOrientation",
         {command, object(MQTT_CMD_MOVE_DIRECTION, {{"value", QJsonObject{{"x", 12}, {"y", 32}, {"z", 33}}}})}},
        {"setMoveZero", {command, object(MQTT_CMD_MOVE_ZERO)}},
        {"requestDeviceNowAllCondition", {query, object(MQTT_CMD_DEVICE_STATUS)}},
        {"deviceOnlineNotice", {query, object(MQTT_CMD_ONLINE_NOTICE, {{"value", 1}})}},
        {"factoryDataReset", {command, object(MQTT_CMD_FACTORY_RESET, {{"value", 1}})}},
        {"broadcastCmd", {command, object(MQTT_CMD_BROADCAST, {{"value", 1}})}},
    };
    // Unlike operator[], at() adds nothing for an unknown name but throws std::out_of_range. A new
    // method that calls sendSample() therefore needs an entry here first.
    return samples.at(operation);
}

} // namespace

// Works for the printer that m_sn names at the time of the call, and uses that serial number both
// for the selection and for the topic.
void QMqttClientTool::sendSample(const char *operation)
{
    // Looked up before anything changes, so a name without an entry throws while the current
    // printer is still the same.
    const Sample &sample = sampleOf(operation);
    // setTopName() may have selected another printer's key.
    makeCurrent(m_sn);
    // The type must be tested first, because QJsonValue does not convert between the two:
    // toArray() on an object gives an empty array, and toObject() on an array an empty object.
    if (sample.json.isArray())
        buildArrayFromJsonArray(sample.topic(m_sn), sample.json.toArray());
    else
        buildArrayFromJsonObject(sample.topic(m_sn), sample.json.toObject());
}

void QMqttClientTool::specifyFiles()
{
    TV_TRACE();
    // __func__ is the bare method name, here "specifyFiles", without the class. It must be used in
    // the method itself; inside a shared helper or a lambda it would name that function instead.
    sendSample(__func__);
}

// The one sample whose payload is an array. Its five commands go to the builder in a single call,
// in the order nozzle temperature, hotbed temperature, print speed, fan speed and print control.
void QMqttClientTool::setPrintBegin()
{
    TV_TRACE();
    sendSample(__func__);
}

void QMqttClientTool::selectSystemFirmwareVersion()
{
    TV_TRACE();
    sendSample(__func__);
}

void QMqttClientTool::setTSprayeReport()
{
    TV_TRACE();
    sendSample(__func__);
}

void QMqttClientTool::setTHotBedReport()
{
    TV_TRACE();
    sendSample(__func__);
}

void QMqttClientTool::setFanRSpeedReport()
{
    sendSample(__func__);
}

void QMqttClientTool::setPrintSpeedReport()
{
    TV_TRACE();
    sendSample(__func__);
}

void QMqttClientTool::setAutomaticLevel()
{
    sendSample(__func__);
}

void QMqttClientTool::requestDeviceLocalList()
{
    TV_TRACE();
    sendSample(__func__);
}

void QMqttClientTool::requestParticularGCodeInformation()
{
    TV_TRACE();
    sendSample(__func__);
}

void QMqttClientTool::authDeviceUpdateFirmware()
{
    TV_TRACE();
    sendSample(__func__);
}

void QMqttClientTool::gcodeDownload()
{
    TV_TRACE();
    sendSample(__func__);
}

void QMqttClientTool::makeUpForZAxis()
{
    TV_TRACE();
    sendSample(__func__);
}

void QMqttClientTool::setExtrudeStep()
{
    TV_TRACE();
    sendSample(__func__);
}

void QMqttClientTool::setInAMaterial()
{
    TV_TRACE();
    sendSample(__func__);
}

void QMqttClientTool::setMoveStep()
{
    TV_TRACE();
    sendSample(__func__);
}

void QMqttClientTool::setMoveOrientation()
{
    TV_TRACE();
    sendSample(__func__);
}

void QMqttClientTool::setMoveZero()
{
    TV_TRACE();
    sendSample(__func__);
}

void QMqttClientTool::requestDeviceNowAllCondition()
{
    TV_TRACE();
    sendSample(__func__);
}

void QMqttClientTool::deviceOnlineNotice()
{
    TV_TRACE();
    sendSample(__func__);
}

void QMqttClientTool::factoryDataReset()
{
    TV_TRACE();
    sendSample(__func__);
}

void QMqttClientTool::setPrintMode()
{
    TV_TRACE();
}

void QMqttClientTool::broadcastCmd()
{
    TV_TRACE();
    sendSample(__func__);
}
