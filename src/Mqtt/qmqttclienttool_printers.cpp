/*
 * Holds the printers' keys and decides which printer is current. A successful printer list
 * replaces m_deviceKeys, and makeCurrent() copies the chosen printer's key into m_deviceKey, from
 * which the ciphers read it. Since that is a copy, a change of the table has to be followed by
 * makeCurrent(m_sn). The mutexes guard the stored replies and the notice store, not the keys,
 * which belong to this object's thread.
 */
#include "Mqtt/qmqttclienttool.h"

#include "Common/trace.h"
#include "Mqtt/mqtttopics.h"

namespace {

/// Of several entries for one printer, the first that has a key counts.
QHash<QString, QString> keysOf(const QVariantMap &printerList)
{
    QHash<QString, QString> keys;
    for (const QVariant &entry : printerList.value("data").toList()) {
        const QVariantMap station = entry.toMap();
        const QString sn = station.value("station_sn").toString();
        const QString key = station.value("secret_key").toString();
        if (!key.isEmpty() && !keys.contains(sn))
            keys.insert(sn, key);
    }
    return keys;
}

} // namespace

void QMqttClientTool::httpSelectChangedSlot(const QMap<SELECT_CMD_TYPE, QVariantMap> &data)
{
    TV_TRACE();
    // Between a sign-out and the next sign-in, a printer list can only be the last user's.
    if (m_signedOut)
        return;

    QMutexLocker lock(&m_httpSelectMutex);
    m_httpSelectData = data;
    lock.unlock();

    const QVariantMap printerList = data.value(SELECT_CMD_TYPE_DEVICE_LIST);
    if (isSuccessfulReply(printerList)) {
        // Replaces the table as a whole, so a printer missing from the new list loses its key.
        m_deviceKeys = keysOf(printerList);
        makeCurrent(m_sn);
    }
}

void QMqttClientTool::setHttpSelectData(const QMap<SELECT_CMD_TYPE, QVariantMap> &data)
{
    TV_TRACE();
    httpSelectChangedSlot(data);
    qDebug() << "\n\nQMqttClientTool::setHttpSelectData: ";
}

void QMqttClientTool::setSn(const QString &sn)
{
    TV_TRACE();
    makeCurrent(sn);
}

void QMqttClientTool::makeCurrent(const QString &sn)
{
    m_sn = sn;
    // An unknown printer gets an empty key, which hasUsableKey() refuses, instead of keeping the
    // previous printer's.
    m_deviceKey = m_deviceKeys.value(sn);
}

// Without a connection it changes nothing, not even the current printer; connected() subscribes
// later for the printers in the notice store.
void QMqttClientTool::setSubscribe(const QString &sn, uchar qos)
{
    TV_TRACE();
    if (m_client->state() != QMqttClient::Connected)
        return;

    qDebug() << "setSubscribe: " << sn;
    makeCurrent(sn);
    m_noticeTopic = MqttTopics::notice(sn);
    m_commandReplyTopic = MqttTopics::commandReply(sn);
    m_queryReplyTopic = MqttTopics::queryReply(sn);

    const QStringList topics{m_noticeTopic, m_commandReplyTopic, m_queryReplyTopic};
    for (const QString &topic : topics)
        TV_LOG() << "setSubscribe: " << topic;
    for (const QString &topic : topics) {
        // subscribe() returns null on failure. The loop goes on, so one refused topic does not
        // cost the others.
        if (!m_client->subscribe(topic, qos)) {
            TV_LOG() << "Subscription: " << topic << " Failed.";
            qDebug() << "Subscription " << topic << " Failed.";
        }
    }
}

void QMqttClientTool::setMqttData(const QMap<QString, QMap<mqtt_command_type_e, QVariant>> &data)
{
    TV_TRACE();
    const QMutexLocker lock(&m_mqttRecvDataMutex);
    if (m_mqttRecvData)
        *m_mqttRecvData = data;
}

void QMqttClientTool::removeDeviceInfo(const QString &sn)
{
    TV_TRACE();
    // Drops a half-received message too, which later fragments from the same printer could
    // otherwise join.
    m_dataPackages.erase(sn);
    m_deviceKeys.remove(sn);
    // If the removed printer is the current one, this empties m_deviceKey.
    makeCurrent(m_sn);

    const QMutexLocker lock(&m_mqttRecvDataMutex);
    if (!m_mqttRecvData)
        return;
    if (m_mqttRecvData->remove(sn) > 0)
        TV_LOG() << "remove sn: " << sn;
    TV_LOG() << "mqtt recv data: " << *m_mqttRecvData;
}

MqttNoticeMap *QMqttClientTool::getMqttAllDeviceInfo()
{
    return getMqttRecvData();
}

MqttNoticeMap *QMqttClientTool::getMqttRecvData() const
{
    return m_mqttRecvData.get();
}

void QMqttClientTool::setTopName(const QString &topic)
{
    TV_TRACE();
    QMutexLocker lock(&m_httpSelectMutex);
    const QVariantMap printerList = m_httpSelectData.value(SELECT_CMD_TYPE_DEVICE_LIST);
    lock.unlock();

    const QString sn = MqttTopics::olderSerialNumber(topic);
    if (sn.isEmpty() || !isSuccessfulReply(printerList) || !m_deviceKeys.contains(sn))
        return;
    // m_sn stays as it is, so this choice of key lasts until the next makeCurrent().
    m_deviceKey = m_deviceKeys.value(sn);
    m_noticeTopic = topic;
    qDebug() << "Topic: " << topic;
}

void QMqttClientTool::setTopicText(const QString &text)
{
    m_noticeTopic = text;
}

void QMqttClientTool::snValueChanged(const QString &sn)
{
    qDebug() << "\n\n\n\nSn:  " << sn << "\n\n";
}
