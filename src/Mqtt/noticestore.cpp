/*
 * Cuts the JSON out of a printer's text, picks out its notices and files them by printer and type.
 * Each step feeds the next: text becomes a document, then a list, then entries in a store that the
 * caller owns.
 */
#include "Mqtt/noticestore.h"

#include <QJsonArray>
#include <QJsonObject>

namespace NoticeStore {

namespace {

constexpr char typeKey[] = "commandType";
constexpr char valueKey[] = "value";

// Far more than any printer uses. It keeps one that invents types from filling the memory.
constexpr int maxTypesPerPrinter = 200;

struct Span
{
    int first;
    int last;

    bool isClosed() const { return first >= 0 && last > first; }
};

bool isInCatalogue(mqtt_command_type_e type)
{
    // A range, so numbers without a name, such as 1012, count too.
    return type >= MQTT_CMD_EVENT_NOTICE && type <= MQTT_CMD_SELF_CHECK;
}

void retireAnswers(QMap<mqtt_command_type_e, QVariant> &notices)
{
    QVariantMap control = notices.value(MQTT_CMD_PRINT_CONTROL).toMap();
    if (control.contains(valueKey)) {
        control[valueKey] = 0;
        notices[MQTT_CMD_PRINT_CONTROL] = control;
    }
    for (const mqtt_command_type_e type : {MQTT_CMD_AUTO_LEVEL, MQTT_CMD_GCODE_INFO, MQTT_CMD_FILE_LIST})
        notices.remove(type);
}

} // namespace

std::optional<QJsonDocument> parse(const QByteArray &text)
{
    const Span array{text.indexOf('['), text.lastIndexOf(']')};
    const Span object{text.indexOf('{'), text.lastIndexOf('}')};
    // The pair that opens first wins: in {"a":[1]} the brace comes first, so the inner array is
    // not mistaken for the document.
    const Span &span = array.isClosed() && (!object.isClosed() || array.first < object.first) ? array : object;
    if (!span.isClosed())
        return std::nullopt;
    return QJsonDocument::fromJson(text.mid(span.first, span.last - span.first + 1));
}

QList<QVariantMap> notices(const QJsonDocument &document)
{
    // An empty document yields an empty object, which has no type key and so gives no notice.
    const QJsonArray candidates = document.isArray() ? document.array() : QJsonArray{document.object()};
    QList<QVariantMap> result;
    for (const auto &candidate : candidates) {
        const QJsonObject object = candidate.toObject();
        if (object.contains(QLatin1String(typeKey)))
            result += object.toVariantMap();
    }
    return result;
}

void file(MqttNoticeMap &store, const QString &sn, const QVariantMap &notice)
{
    const auto type = mqtt_command_type_e(notice.value(typeKey).toInt());
    QMap<mqtt_command_type_e, QVariant> &notices = store[sn];
    // Must come before the insertion, or a new answer of these types would be retired at once.
    retireAnswers(notices);
    // Types outside the catalogue enter only while there is room, or to replace their own last
    // notice.
    if (isInCatalogue(type) || notices.size() < maxTypesPerPrinter || notices.contains(type))
        notices.insert(type, notice);
}

} // namespace NoticeStore
