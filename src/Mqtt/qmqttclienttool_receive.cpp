/*
 * Decodes frames from the broker, decrypts their payloads and files the notices in them.
 * receivedMessage() makes the topic's printer current, unpack() gathers fragments and has the
 * complete message decrypted into m_lastJson, and storeNotices() parses that text, adds its
 * notices to the store and emits a copy of the whole. receivedMessageSlot() reads frames with the
 * long header instead and announces the text through signals, without filing notices or changing
 * the current printer.
 */
#include "Mqtt/qmqttclienttool.h"

#include "Common/trace.h"
#include "Mqtt/bytes.h"
#include "Mqtt/mqtttopics.h"
#include "Mqtt/noticestore.h"

#include <utility>

using MqttFrame::Status;

namespace {

constexpr char failureText[] = "Mqtt Cmd State Fail...\n";

} // namespace

void QMqttClientTool::receivedMessage(const QByteArray &message, const QMqttTopicName &topic)
{
    TV_TRACE();
    // The printer must be current before unpack(), which depends on it for the key and the
    // fragment buffer. A message below the minimum size leaves the current printer as it was.
    if (message.size() >= MqttFrame::minSize)
        setSn(MqttTopics::serialNumber(topic.name()));

    const MqttFrame::Decoded frame = MqttFrame::decode(message);
    if (frame.status == Status::TooShort || frame.status == Status::WrongCheckByte)
        TV_LOG() << failureText;
    if (frame.status == Status::Accepted && unpack(frame))
        storeNotices(topic.name());
}

// Returns whether the frame has completed a message of the current printer's, whose text is then in m_lastJson.
bool QMqttClientTool::unpack(const MqttFrame::Decoded &frame)
{
    m_frameHeader = frame.header;
    const uint8_t *payload = bytesOf(frame.payload);
    const auto length = uint16_t(frame.payload.size());

    switch (m_frameHeader.packetType) {
    case MQTT_PACKET_SINGLE:
        return mqtt_cmd_handler(m_frameHeader.encryptFlag, payload, length);
    case MQTT_PACKET_FIRST:
    case MQTT_PACKET_MIDDLE:
        // Each printer has its own buffer, so fragments of two printers may alternate.
        if (!mqtt_package_handler(&m_dataPackages[m_sn], m_frameHeader.packetType == MQTT_PACKET_FIRST, payload,
                                  length)) {
            emit recvMessageSignal(failureText);
            TV_LOG() << failureText;
        }
        return false;
    case MQTT_PACKET_LAST: {
        // Left in place, the message would be read again with the next one whose first fragment gets lost.
        mqtt_data_package_t package = std::exchange(m_dataPackages[m_sn], {});
        // The last frame's encrypt flag decides for the whole message, and nothing is decrypted if
        // the append fails.
        return mqtt_package_handler(&package, false, payload, length)
               && mqtt_cmd_handler(m_frameHeader.encryptFlag, package.data.get(), package.length);
    }
    default:
        return false;
    }
}

bool QMqttClientTool::mqtt_package_handler(mqtt_data_package_t *package, bool first, const uint8_t *data,
                                           uint16_t length)
{
    TV_TRACE();
    return MqttFrame::appendFragment(*package, first, data, length);
}

bool QMqttClientTool::mqtt_cmd_handler(uint8_t encryptFlag, const uint8_t *data, uint16_t length)
{
    TV_TRACE();
    if (encryptFlag != MQTT_FLAG_ENCRYPTED || length == 0)
        return false;
    // Filled with zeros, so that the text ends at a NUL. The plaintext fits: 48 bytes of
    // ciphertext hold 32 to 47 of text.
    QByteArray text(length, '\0');
    // The result -1, for padding that does not verify, counts as success: the blocks before the
    // last are in m_lastJson by then, and storeNotices() drops a text that does not parse.
    return mqtt_aes_cbc_decrypt(length, data, writableBytesOf(text)) != 0;
}

void QMqttClientTool::storeNotices(const QString &topic)
{
    const std::optional<QJsonDocument> document = NoticeStore::parse(m_lastJson);
    if (!document)
        return;
    if (topic.contains("command"))
        qDebug() << "sn: " << topic << ", Mqtt Recv: " << *document << "\n";
    const QList<QVariantMap> notices = NoticeStore::notices(*document);

    QMutexLocker lock(&m_mqttRecvDataMutex);
    for (const QVariantMap &notice : notices)
        NoticeStore::file(*m_mqttRecvData, m_sn, notice);
    // Copied under the lock and emitted after it: a directly connected slot that locks the same
    // mutex would otherwise block forever.
    const MqttNoticeMap copy = *m_mqttRecvData;
    lock.unlock();
    emit mqttRecvDataUpdateSignal(copy);
}

void QMqttClientTool::receivedMessageSlot(const QMqttMessage &msg)
{
    TV_TRACE();
    const QString topic = msg.topic().name();
    const QByteArray message = msg.payload();
    TV_LOG() << "topic: " << topic << " length:" << message.size();
    qDebug() << "mqtt recv:"
             << "topic: " << topic << " length:" << message.size();

    const MqttFrame::Decoded frame = MqttFrame::decode(message, MqttFrame::HeaderSize::Long);
    switch (frame.status) {
    case Status::TooShort:
        TV_LOG(Trace::Echo) << failureText;
        break;
    case Status::WrongCheckByte:
        emit recvMessageSignal(failureText);
        TV_LOG() << failureText;
        break;
    case Status::NotAFrame:
        if (const int size = MqttFrame::declaredSize(message); size > 0 && size <= message.size())
            announceLastText(topic, message[size - 1]);
        break;
    case Status::Accepted:
        if (frame.header.packetType == MQTT_PACKET_SINGLE)
            TV_LOG(Trace::Echo) << "不分包...\n";
        unpack(frame);
        announceLastText(topic, message.back());
        break;
    }
}

void QMqttClientTool::announceLastText(const QString &topic, uint8_t checkByte)
{
    // Appends the byte's decimal value to the stored text itself: after {"a":1} a byte of 0x1F
    // gives {"a":1}31. The next decryption replaces the text.
    m_lastJson += QByteArray::number(checkByte);
    const QString text(m_lastJson);
    emit recvMessageSignal(text);
    if (topic == m_noticeTopic)
        emit deviceActiveNotificationSignal(text);
    TV_LOG(Trace::Echo) << "Recv: " << text;
}
