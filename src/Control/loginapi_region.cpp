/*
 * Looks up regions in the table of regionDocument, keeps the chosen one in currentRegion and
 * derives the server environment from its code. Both setters search the table and end in
 * chooseRegion, which stores the row and then emits switchToEnvironment. A search that finds
 * nothing leaves the current region alone.
 */
#include "Control/loginapi.h"

#include "Common/settings.h"

#include <QDebug>

#include <algorithm>
#include <optional>

namespace {

// A table that is not loaded, or has no data array, gives no rows, so the searches come back empty
// instead of failing.
QJsonArray rowsOf(const QJsonDocument &table)
{
    return table.object().value("data").toArray();
}

QString nameOf(const QJsonObject &row)
{
    return row.value("name").toString();
}

QString codeOf(const QJsonObject &row)
{
    return row.value("code").toString();
}

// Of several matching rows, the first in table order wins.
template <typename Predicate>
std::optional<QJsonObject> firstRow(const QJsonDocument &table, Predicate matches)
{
    const QJsonArray rows = rowsOf(table);
    for (const QJsonValue &row : rows) {
        if (matches(row.toObject()))
            return row.toObject();
    }
    return std::nullopt;
}

} // namespace

QStringList LoginApi::getRegionList() const
{
    QStringList names;
    const QJsonArray rows = rowsOf(regionDocument);
    for (const QJsonValue &row : rows)
        names.append(nameOf(row.toObject()));
    return names;
}

QString LoginApi::getRegionCode(const QString &name) const
{
    const auto named = [&](const QJsonObject &row) { return nameOf(row).compare(name, Qt::CaseInsensitive) == 0; };
    // An unknown name falls back to an empty row and so gives an empty code. Case is ignored here,
    // while setCurrentRegion wants the exact name.
    return codeOf(firstRow(regionDocument, named).value_or(QJsonObject()));
}

QString LoginApi::getCurrentRegion() const
{
    return nameOf(currentRegion);
}

QString LoginApi::getCurrentRegionCode() const
{
    return codeOf(currentRegion);
}

void LoginApi::setCurrentRegion(const QString &name)
{
    const auto named = [&](const QJsonObject &row) { return nameOf(row) == name; };
    if (const auto row = firstRow(regionDocument, named))
        chooseRegion(*row);
}

void LoginApi::setCurrentRegionCode(const QString &code)
{
    // Only the table's code is put in upper case, so the caller must pass "US", not "us".
    const auto coded = [&](const QJsonObject &row) { return codeOf(row).toUpper() == code; };
    if (const auto row = firstRow(regionDocument, coded))
        chooseRegion(*row);
}

EnvironmentType LoginApi::environmentOf(const QString &regionCode)
{
    static const QStringList usGroup = {"US", "CA", "MX", "BR", "AR", "CU", "BS", "AU", "NZ"};
    // Codes outside the group count as EU, the empty code of an unset region included: "nz" gives
    // US, "JP" gives EU.
    return usGroup.contains(regionCode.toUpper()) ? EnvironmentType::US : EnvironmentType::EU;
}

EnvironmentType LoginApi::getCurrentEnvironment() const
{
    // A configured QA takes precedence over the region.
    if (getEnvironmentToConfig() == EnvironmentType::QA)
        return EnvironmentType::QA;
    return environmentOf(getCurrentRegionCode());
}

QStringList LoginApi::getAllEnvironment() const
{
    // The account page uses an EnvironmentType as an index into this list, so the names must stay
    // in the order of the enum's values.
    QStringList names = {"US", "EU"};
    const QString email = getUserEmail();
    const QStringList &domains = Settings::instance().staffDomains;
    if (std::any_of(domains.begin(), domains.end(),
                    [&](const QString &domain) { return email.contains('@' + domain); }))
        names.append("QA");
    return names;
}

QUrl LoginApi::getCurrentServerAddress() const
{
    if (!isSuccessfulReply(replyOf(SELECT_CMD_TYPE_DOMAIN)))
        return {};
    return {dataOf(SELECT_CMD_TYPE_DOMAIN).value("domain").toString()};
}

void LoginApi::chooseRegion(const QJsonObject &row)
{
    // Going through QVariant accepts a phoneCode stored as a number or as text. A missing one
    // becomes 0.
    currentRegion = {
        {"code", codeOf(row)},
        {"name", nameOf(row)},
        {"phoneCode", row.value("phoneCode").toVariant().toInt()},
    };
    qDebug() << "Current Country: " << nameOf(row) << ", Code: " << codeOf(row);
    // Emitted after the region is stored, so a receiver that asks for the current region gets the
    // new one.
    emit switchToEnvironment(environmentOf(codeOf(row)));
}
