#pragma once

#include <QMetaType>
#include <QString>

/// The topic that a message is published on.
class QMqttTopicName
{
public:
    QMqttTopicName(QString name = {})
        : m_name(std::move(name))
    {
    }

    QString name() const { return m_name; }

    /// A broker hangs up on a client that publishes on an empty topic, or on one with a wildcard.
    bool isValid() const;

private:
    QString m_name;
};

/// The topics that a subscription covers: "+" stands for one level, and a final "#" for all that follow.
class QMqttTopicFilter
{
public:
    QMqttTopicFilter(QString filter = {})
        : m_filter(std::move(filter))
    {
    }

    QString filter() const { return m_filter; }
    bool isValid() const;

private:
    QString m_filter;
};

class QMqttMessage
{
public:
    QMqttMessage() = default;
    QMqttMessage(QMqttTopicName topic, QByteArray payload)
        : m_topic(std::move(topic))
        , m_payload(std::move(payload))
    {
    }

    QMqttTopicName topic() const { return m_topic; }
    QByteArray payload() const { return m_payload; }

private:
    QMqttTopicName m_topic;
    QByteArray m_payload;
};

namespace QMqtt {

enum class MessageStatus : quint8 { Unknown, Published, Acknowledged, Received, Released, Completed };

} // namespace QMqtt

/// What a broker says about a message besides its status: in MQTT 3, nothing.
class QMqttMessageStatusProperties
{
};

Q_DECLARE_METATYPE(QMqttTopicName)
Q_DECLARE_METATYPE(QMqttMessage)
Q_DECLARE_METATYPE(QMqtt::MessageStatus)
Q_DECLARE_METATYPE(QMqttMessageStatusProperties)
