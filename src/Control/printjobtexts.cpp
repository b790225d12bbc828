/*
 * Turns numbers into the texts of the panel's labels, with no state of its own.
 */
#include "Control/printjobtexts.h"

#include "Control/printjobcontrols.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace PrintJob {

QString timeText(int seconds)
{
    constexpr int minute = 60;
    constexpr int hour = 60 * minute;

    const int hours = seconds / hour;
    // The remainder is taken first: 3725 seconds leave 125 after the hour, which makes 2 minutes,
    // and the last 5 seconds are dropped.
    const int minutes = seconds % hour / minute;
    if (hours > 0)
        return QStringLiteral("%1h%2mins").arg(hours).arg(minutes);
    if (minutes < 0)
        return {};
    if (hours != 0 || minutes != 0)
        return QStringLiteral("%1mins").arg(minutes);
    return seconds == 0 ? noValue() : QStringLiteral("%1s").arg(seconds);
}

QString speedText(double speed)
{
    constexpr double normalSpeed = 50;
    return QStringLiteral("X%1(%2mm/s)").arg(speed / normalSpeed, 0, 'f', 1).arg(speed);
}

QString temperatureText(int degrees)
{
    return QString::number(degrees) + QStringLiteral("°C");
}

QString temperatureText(int current, int target)
{
    // Drops the fraction instead of rounding, so 20599 shows as 205°C.
    return temperatureText(current / hundredths) + '/' + temperatureText(target / hundredths);
}

QString levellingStepText(int step)
{
    return QStringLiteral("%1/%2").arg(std::clamp(step, 0, levellingSteps)).arg(levellingSteps);
}

int wholePart(double value)
{
    // Converting a double that does not fit into an int is undefined, so the range is tested
    // first. NaN fails the comparison too and gives 0.
    return std::abs(value) <= std::numeric_limits<int>::max() ? static_cast<int>(value) : 0;
}

} // namespace PrintJob
