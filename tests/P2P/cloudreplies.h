#pragma once

#include "Http/replymap.h"

namespace Testing {

constexpr char userId[] = "user-7731";

/// The cloud's replies about printers, each given by its serial and its address. The id of printer "A" is "id-A",
/// and its transfer key is "key-A". The addresses are given under one member only, so that reading another one fails.
inline Replies repliesListing(const QMap<QString, QString> &addresses, const char *addressMember = "app_conn")
{
    QVariantList printers;
    QVariantList keys;
    for (auto printer = addresses.begin(); printer != addresses.end(); ++printer) {
        const QString &sn = printer.key();
        printers << QVariantMap{{"station_sn", sn},
                                {addressMember, printer.value()},
                                {"p2p_did", "id-" + sn},
                                {"p2p_license", "licence-" + sn}};
        keys << QVariantMap{{"station_sn", sn}, {"dsk_key", "key-" + sn}};
    }
    return {{SELECT_CMD_TYPE_LOGIN, {{"data", QVariantMap{{"user_id", userId}}}}},
            {SELECT_CMD_TYPE_DEVICE_LIST, {{"code", 0}, {"data", printers}}},
            {SELECT_CMD_TYPE_DSK, {{"code", 0}, {"msg", "Succeed."}, {"data", QVariantMap{{"dsk_keys", keys}}}}}};
}

} // namespace Testing
