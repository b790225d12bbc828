#pragma once

#include <QString>

/// How the print-job panel writes its values.
namespace PrintJob {

/// Printers count temperatures in hundredths of a degree, and progress in hundredths of a percent.
constexpr int hundredths = 100;

constexpr float unknownSpeed = -1;

inline QString noValue()
{
    return QStringLiteral("--");
}

/// The texts of the value labels. A redraw overwrites some of them more than once, so they are gathered here and a
/// label is touched only when its final text differs.
struct Values
{
    QString job = noValue();
    QString time = noValue();
    QString speed = noValue();
    QString nozzle = noValue();
    QString heatBed = noValue();
    QString filament = noValue();
};

/// "1h1mins", "59mins" or "59s".
QString timeText(int seconds);

/// "X2.5(125mm/s)".
QString speedText(double speed);

/// "210°C".
QString temperatureText(int degrees);

/// "205°C/210°C", from hundredths of a degree.
QString temperatureText(int current, int target);

/// "12/49".
QString levellingStepText(int step);

/// The whole part of a number from the host's preview, or 0 if no int can hold it.
int wholePart(double value);

} // namespace PrintJob
