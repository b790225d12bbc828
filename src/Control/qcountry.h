#pragma once

#include <QTimeZone>

class QCountry
{
public:
    /// The zone's country as QLocale::Country spells it, such as "UnitedStates"; "AnyCountry" if it has none.
    QString getCurrentCountry(const QTimeZone &zone) const;
};
