/*
 * Gathers from the cloud's replies what a link to one printer needs. pick() takes the user id from
 * the login reply, the link data from the printer list and the transfer key from the DSK reply.
 * Entries are searched by sn, so setSerial() has to come first.
 */
#include "P2P/linkcredentials.h"

#include "Common/trace.h"

#include <optional>

namespace {

constexpr int minimumKeyLength = 2;

/// The first of the entries that is about this printer and has the member.
std::optional<QVariantMap> entryOf(const QString &sn, const QVariant &entries, const char *member)
{
    // An entry with the right serial but without the member is passed over, so a later one can
    // still match.
    for (const QVariant &each : entries.toList()) {
        const QVariantMap entry = each.toMap();
        if (entry.contains("station_sn") && entry["station_sn"].toString() == sn && entry.contains(member))
            return entry;
    }
    return std::nullopt;
}

bool take(const QVariantMap &entry, const char *member, QString &value, const char *complaint)
{
    if (!entry.contains(member)) {
        TV_LOG() << complaint;
        return false;
    }
    value = entry[member].toString();
    return true;
}

QString transferKey(const QString &sn, const QVariantMap &reply)
{
    if (!isSuccessfulReply(reply) || reply["msg"].toString() != "Succeed.")
        return {};
    const std::optional<QVariantMap> entry = entryOf(sn, reply["data"].toMap().value("dsk_keys"), "dsk_key");
    return entry ? entry->value("dsk_key").toString() : QString();
}

} // namespace

void LinkCredentials::setSerial(const QString &serial)
{
    if (serial == sn)
        return;
    *this = {};
    // Follows the reset, which empties the serial as well.
    sn = serial;
}

void LinkCredentials::pick(const Replies &replies, const char *initStringKey)
{
    if (!replies.contains(SELECT_CMD_TYPE_DEVICE_LIST)) {
        TV_LOG() << "Not Found Device.";
        return;
    }

    // Cleared first, so that a value missing from these replies cannot survive from an earlier
    // pick.
    for (QString *text : {&initString, &did, &license, &dsk})
        text->clear();
    userId = replies[SELECT_CMD_TYPE_LOGIN].value("data").toMap().value("user_id").toString();

    const QVariantMap list = replies[SELECT_CMD_TYPE_DEVICE_LIST];
    // Searching for the serial's own member accepts an entry without link data, and take() can
    // then log what is missing.
    const auto printer = isSuccessfulReply(list) ? entryOf(sn, list["data"], "station_sn") : std::nullopt;
    if (printer
        && !(take(*printer, initStringKey, initString, "Not Found P2P Init String.")
             && take(*printer, "p2p_did", did, "Not Found P2P Did.")
             && take(*printer, "p2p_license", license, "Not Found P2P License.")))
        return;

    if (!replies.contains(SELECT_CMD_TYPE_DSK)) {
        TV_LOG() << "Not Found DSK.";
        return;
    }
    dsk = transferKey(sn, replies[SELECT_CMD_TYPE_DSK]);
    // A shorter key stays in dsk but is not appended. With did "A" and key "xy", did becomes
    // "A:xy".
    if (dsk.size() >= minimumKeyLength)
        did += ':' + dsk;
}
