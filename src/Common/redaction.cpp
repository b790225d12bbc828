#include "Common/redaction.h"

#include <algorithm>

namespace {

// The e-mail address is among them because it is the broker's password, and a command's "userName" because it is that
// address for an account without a nickname.
constexpr const char *credentialNames[] = {
    "app_conn",    "auth_token", "dsk_key",    "email",    "p2p_conn",     "p2p_did",
    "p2p_license", "password",   "secret_key", "userName", "X-Auth-Token",
};

bool isCredential(const QString &name)
{
    return std::any_of(std::begin(credentialNames), std::end(credentialNames), [&](const char *credential) {
        return name.compare(QLatin1String(credential), Qt::CaseInsensitive) == 0;
    });
}

QVariant cleaned(const QVariant &value)
{
    if (value.userType() == QMetaType::QVariantMap)
        return withoutCredentials(value.toMap());
    if (value.userType() != QMetaType::QVariantList)
        return value;

    QVariantList items = value.toList();
    for (QVariant &item : items)
        item = cleaned(item);
    return items;
}

} // namespace

QVariantMap withoutCredentials(const QVariantMap &fields)
{
    QVariantMap result = fields;
    for (auto field = result.begin(); field != result.end(); ++field)
        *field = isCredential(field.key()) ? QString("") : cleaned(*field);
    return result;
}
