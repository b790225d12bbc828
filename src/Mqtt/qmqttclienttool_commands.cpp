/*
 * Turns JSON commands into encrypted frames and publishes them. The command methods first make
 * their printer current, since encryption uses the current printer's key, and choose a topic. From
 * there the build methods log a copy filtered by withoutCredentials(), sendText() encrypts the
 * compact JSON, mqtt_frame_data_send() wraps it in a frame, and publishMessage() hands that to the
 * client and pauses the thread. A payload too large for a frame is logged and dropped, and so is a
 * message that comes up after a stop request.
 */
#include "Mqtt/qmqttclienttool.h"

#include "Common/aescbc.h"
#include "Common/redaction.h"
#include "Common/trace.h"
#include "Mqtt/bytes.h"
#include "Mqtt/mqtttopics.h"

#include <QDateTime>
#include <QJsonDocument>

using namespace std::chrono_literals;

namespace {

// A printer is given at most two commands a second.
constexpr auto publishPause = 500ms;

constexpr uint16_t commandFrameParam = 1;
constexpr int pagingDeviceType = 1;
constexpr int selfCheckTimeQuery = 2;

template <typename Json>
QByteArray compact(const Json &json)
{
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

QJsonObject fitForLog(const QJsonObject &object)
{
    return QJsonObject::fromVariantMap(withoutCredentials(object.toVariantMap()));
}

QJsonArray fitForLog(const QJsonArray &array)
{
    QJsonArray result;
    for (const auto &element : array)
        result += element.isObject() ? QJsonValue(fitForLog(element.toObject())) : QJsonValue(element);
    return result;
}

bool fitsAFrame(const QString &topic, int payloadSize)
{
    if (payloadSize > MqttFrame::maxPayloadSize)
        TV_LOG(Trace::Echo) << topic << ", not sent: " << payloadSize << " bytes are too many for a frame";
    return payloadSize <= MqttFrame::maxPayloadSize;
}

} // namespace

void QMqttClientTool::printCtl(const QString &sn, const QJsonObject &object)
{
    TV_TRACE();
    sendCommand(sn, object);
}

void QMqttClientTool::setPrintTemperature(const QString &sn, const QJsonObject &object)
{
    TV_TRACE();
    sendCommand(sn, object);
}

void QMqttClientTool::setPrintTemperatureArray(const QString &sn, const QJsonArray &array)
{
    TV_TRACE();
    setSn(sn);
    buildArrayFromJsonArray(MqttTopics::command(sn), array);
}

void QMqttClientTool::queryDeviceFileList(const QString &sn, int mode, int deviceType, int isFirst, int index, int num)
{
    TV_TRACE();
    QJsonObject request{{"commandType", MQTT_CMD_FILE_LIST}, {"value", mode}};
    // Other device types get a request without the three paging fields, whatever the caller passed
    // for them.
    if (deviceType == pagingDeviceType) {
        request["isFirst"] = isFirst;
        request["index"] = index;
        request["num"] = num;
    }
    sendCommand(sn, request);
}

void QMqttClientTool::queryParticularGCodeInformation(const QString &sn, const QJsonObject &object)
{
    TV_TRACE();
    sendCommand(sn, object);
}

void QMqttClientTool::querySelfCheck(const QString &sn)
{
    TV_TRACE();
    sendCommand(sn, {{"CommandType", MQTT_CMD_SELF_CHECK}, {"value", selfCheckTimeQuery}});
}

void QMqttClientTool::ctrlMqttCmdSlot(const QString &sn, const QJsonObject &object, int type)
{
    TV_TRACE();
    setSn(sn);
    // Type 1 goes to the query topic, 2 to the command topic, and any other number to the device
    // topic, without an error.
    if (type == QueryTopic)
        buildArrayFromJsonObject(MqttTopics::query(sn), object);
    else if (type == CommandTopic)
        buildArrayFromJsonObject(MqttTopics::command(sn), object);
    else
        buildArrayFromJsonObject(MqttTopics::device(sn), object);
}

void QMqttClientTool::sendCommand(const QString &sn, const QJsonObject &object)
{
    setSn(sn);
    buildArrayFromJsonObject(MqttTopics::command(sn), object);
}

void QMqttClientTool::buildArrayFromJsonObject(const QString &topic, const QJsonObject &object)
{
    TV_TRACE();
    const QJsonObject logged = fitForLog(object);
    TV_LOG() << topic << ", Send: " << QString(compact(logged));
    qDebug() << topic << ", Send: " << QJsonDocument(logged);
    // The unfiltered object goes out; the filtered copy is for the logs alone.
    sendText(topic, compact(object));
}

void QMqttClientTool::buildArrayFromJsonArray(const QString &topic, const QJsonArray &array)
{
    TV_TRACE();
    const QJsonArray logged = fitForLog(array);
    TV_LOG() << "Send: " << QString(compact(logged));
    qDebug() << "Send: " << m_sn << ", " << logged;
    sendText(topic, compact(array));
}

void QMqttClientTool::sendText(const QString &topic, const QByteArray &text)
{
    // PKCS#7 adds 1 to 16 bytes, so one block more is enough: 32 bytes of text become 48, and 33
    // also become 48, in a buffer of 49. The returned length, not the buffer's size, is what
    // counts.
    QByteArray cipher(text.size() + AesCbc::blockSize, '\0');
    const int length = mqtt_aes_cbc_encrypt(text.size(), bytesOf(text), writableBytesOf(cipher));
    // Tested while the length is still an int. The next call takes a uint16_t, in which 65552
    // would arrive as 16 and slip past the test there.
    if (fitsAFrame(topic, length))
        mqtt_frame_data_send(topic, MQTT_PACKET_SINGLE, commandFrameParam, bytesOf(cipher), length);
}

void QMqttClientTool::mqtt_frame_data_send(const QString &topic, uint8_t packetType, uint16_t frameParam,
                                           const uint8_t *data, uint16_t length)
{
    TV_TRACE();
    if (!data) {
        qDebug() << "Data is null.\n";
        return;
    }
    if (!fitsAFrame(topic, length))
        return;
    const QByteArray frame = MqttFrame::encode(packetType, frameParam, QDateTime::currentSecsSinceEpoch(),
                                               m_machineId.toUtf8(), arrayOf(data, length));
    publishMessage(topic, bytesOf(frame), frame.size());
}

void QMqttClientTool::publishMessage(const QString &topicText, const uint8_t *buffer, int length)
{
    TV_TRACE();
    if (topicText.isEmpty() || !buffer)
        return;
    if (isStopping()) {
        TV_LOG() << topicText << ", not sent: the plugin is shutting down";
        return;
    }

    const QByteArray message = arrayOf(buffer, length);
    TV_LOG() << "topic:" << topicText << ", Send: " << QString(upToFirstNul(message));
    // QoS 0 without the retain flag: no acknowledgement is awaited and the broker keeps no copy
    // for later subscribers. A failure shows as -1 in the debug output and is not retried.
    const qint32 result = m_client->publish(topicText, message, 0, false);
    // Follows the publication, so a lone command leaves at once and the next one waits 500 ms.
    // Incoming messages wait too, as the whole thread is blocked.
    pause(publishPause);
    qDebug() << "Send topicText:" << topicText << ", result:" << result << ", length:" << length;
}

void QMqttClientTool::publishMessage(const QString &, const QString &) {}
