/*
 * Splits two version texts at dots and underscores and compares the parts as numbers from the
 * left. Empty and equal texts are settled first, so isNewer() has just one question to answer.
 */
#include "Network/versionorder.h"

#include <QStringList>

namespace {

constexpr int mainParts = 3;

QString withoutPrefix(const QString &version)
{
    return version.startsWith('v') || version.startsWith('V') ? version.mid(1) : version;
}

QStringList partsOf(const QString &version)
{
    return withoutPrefix(version).replace('_', '.').split('.');
}

bool isNewer(const QStringList &first, const QStringList &second)
{
    const auto number = [](const QStringList &parts, int index) { return parts.value(index).toInt(); };
    for (int index = 0; index < mainParts; ++index) {
        if (number(first, index) != number(second, index))
            return number(first, index) > number(second, index);
    }

    if (first.size() != mainParts + 1)
        return false;
    if (second.size() == first.size())
        return number(first, mainParts) > number(second, mainParts);
    return second.size() <= mainParts;
}

} // namespace

VersionOrder compareVersions(const QString &first, const QString &second)
{
    if (first.isEmpty() || second.isEmpty())
        return MissingVersion;
    if (withoutPrefix(first) == withoutPrefix(second))
        return SameVersion;
    // "1.2.3" against "1_2_3" ends as NotNewerVersion: the texts differ, yet no number is greater.
    return isNewer(partsOf(first), partsOf(second)) ? NewerVersion : NotNewerVersion;
}
