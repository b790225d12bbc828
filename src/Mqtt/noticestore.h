#pragma once

#include "Mqtt/mqtttypes.h"

#include <QJsonDocument>

#include <optional>

/// The rules by which a printer's text becomes entries of the notice store.
namespace NoticeStore {

/// The JSON in the text, whatever stands around it: from the bracket or brace that opens first to its last partner.
/// Nothing when there is no such pair, and an empty document when what they enclose is not JSON.
std::optional<QJsonDocument> parse(const QByteArray &text);

/// The document's object, or the elements of its array, as far as they have a "commandType".
QList<QVariantMap> notices(const QJsonDocument &document);

/// Files the notice in place of the printer's last of its type, and retires the answers that count only once.
void file(MqttNoticeMap &store, const QString &sn, const QVariantMap &notice);

} // namespace NoticeStore
