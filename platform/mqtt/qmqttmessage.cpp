/*
 * Checks topics against MQTT's limits on length, content and wildcards.
 */
#include "mqtt/qmqttmessage.h"

#include <QStringList>

namespace {

bool fitsAPacket(const QString &topic)
{
    return !topic.isEmpty() && !topic.contains(QChar::Null) && topic.toUtf8().size() <= UINT16_MAX;
}

bool hasWildcard(const QString &text)
{
    return text.contains('+') || text.contains('#');
}

} // namespace

bool QMqttTopicName::isValid() const
{
    return fitsAPacket(m_name) && !hasWildcard(m_name);
}

bool QMqttTopicFilter::isValid() const
{
    // Whole-level wildcards are taken out first: "a/+/#" leaves "a" and passes, while "a+/b" and
    // "#/a" keep theirs and fail.
    QStringList levels = m_filter.split('/');
    if (levels.last() == "#")
        levels.removeLast();
    levels.removeAll("+");
    return fitsAPacket(m_filter) && !hasWildcard(levels.join('/'));
}
