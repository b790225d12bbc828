#pragma once

#include <QVector3D>
#include <QVector>

class QIODevice;

namespace Sandbox {

/// What a G-code file prints, and its totals.
struct Toolpath
{
    struct Segment
    {
        QVector3D from;
        QVector3D to;
    };

    QVector<Segment> segments; ///< the moves that extrude, up to a limit
    float seconds = 0;
    float grams = 0;
    float nozzleTemperature = 0;
    float bedTemperature = 0;
    float maxSpeed = 0; ///< mm/s

    /// Understands absolute positions and extrusion, which is what slicers write.
    static Toolpath read(QIODevice &gcode);
};

/// The G-code of a twisted, fluted vase.
QByteArray sampleGcode(int layers = 160);

} // namespace Sandbox
