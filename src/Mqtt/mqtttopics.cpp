/*
 * Builds a printer's topics from its serial number, and gets the number back from a topic. Replies
 * and notices share the phone prefix; commands and queries extend the device topic.
 */
#include "Mqtt/mqtttopics.h"

namespace MqttTopics {

namespace {

QString phone(const QString &sn)
{
    return "/phone/varmo/" + sn;
}

} // namespace

QString device(const QString &sn)
{
    return "/device/varmo/" + sn;
}

QString command(const QString &sn)
{
    return device(sn) + "/command";
}

QString query(const QString &sn)
{
    return device(sn) + "/query";
}

QString notice(const QString &sn)
{
    return phone(sn) + "/notice";
}

QString commandReply(const QString &sn)
{
    return phone(sn) + "/command/reply";
}

QString queryReply(const QString &sn)
{
    return phone(sn) + "/query/reply";
}

QString serialNumber(const QString &topic)
{
    const QLatin1String marker("varmo/");
    const QString rest = topic.mid(topic.indexOf(marker) + marker.size());
    // With no further slash, left(-1) keeps the whole rest, so "/device/varmo/AB12" gives AB12
    // too.
    return rest.left(rest.indexOf('/'));
}

QString olderSerialNumber(const QString &topic)
{
    constexpr int minTopicLength = 21;
    constexpr int minSerialLength = 2;
    const QLatin1String marker("/fdm/");

    const int start = topic.indexOf(marker) + marker.size();
    // Without "/notice" this is negative and fails the test below; "/device/fdm/AB12/notice" gives
    // 16 - 12 = 4.
    const int length = topic.indexOf("/notice") - start;
    if (topic.size() < minTopicLength || !topic.contains(marker) || length < minSerialLength)
        return {};
    return topic.mid(start, length);
}

} // namespace MqttTopics
