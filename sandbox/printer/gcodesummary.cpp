/*
 * Reads a printer's job figures, such as time, filament and temperatures, from the first 64 KiB of
 * G-code with one regular-expression search for each, and keeps the struct's default where a
 * search finds nothing.
 */
#include "sandbox/printer/gcodesummary.h"

#include <QRegularExpression>

namespace Sandbox {

namespace {

constexpr int headSize = 64 * 1024;
constexpr double millimetresPerMetre = 1000;

/// The first number above zero that follows the prefix at the start of a line.
double numberAfter(const QString &prefix, const QString &text, double fallback)
{
    // The prefix is itself a pattern, and zeros are passed over: M104 S0 followed by M109 S210
    // gives 210.
    const QRegularExpression pattern('^' + prefix + R"( *(\d{1,6}(\.\d+)?))", QRegularExpression::MultilineOption);
    for (auto matches = pattern.globalMatch(text); matches.hasNext();) {
        if (const double number = matches.next().captured(1).toDouble(); number > 0)
            return number;
    }
    return fallback;
}

} // namespace

GcodeSummary GcodeSummary::of(const QByteArray &gcode)
{
    const QString head = QString::fromLatin1(gcode.left(headSize));
    GcodeSummary summary;
    summary.seconds = numberAfter(";TIME:", head, summary.seconds);
    // The default goes in as metres, 1500 / 1000 = 1.5, because the result is multiplied either
    // way.
    summary.filament =
        numberAfter(";Filament used:", head, summary.filament / millimetresPerMetre) * millimetresPerMetre;
    summary.nozzle = numberAfter("M10[49] S", head, summary.nozzle);
    summary.bed = numberAfter("M1[49]0 S", head, summary.bed);
    summary.speed = numberAfter(";MAXSPEED:", head, summary.speed);
    return summary;
}

} // namespace Sandbox
