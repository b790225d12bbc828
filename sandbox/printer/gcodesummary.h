#pragma once

#include <QByteArray>

namespace Sandbox {

/// What a printer learns from the start of a G-code file. The defaults stand for whatever the file does not say.
struct GcodeSummary
{
    double seconds = 600;   ///< ";TIME:"
    double filament = 1500; ///< in millimetres; ";Filament used:" gives metres
    double nozzle = 200;    ///< the first M104 or M109 that heats, in degrees
    double bed = 60;        ///< the first M140 or M190 that heats
    double speed = 250;     ///< ";MAXSPEED:", in millimetres a second

    static GcodeSummary of(const QByteArray &gcode);
};

} // namespace Sandbox
