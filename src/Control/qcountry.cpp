#include "Control/qcountry.h"

#include <QMetaEnum>

QString QCountry::getCurrentCountry(const QTimeZone &zone) const
{
    // Where a country has several enumerators, Qt's own table gives the first.
    return QMetaEnum::fromType<QLocale::Country>().valueToKey(zone.country());
}
