/*
 * Reads G-code into line segments and totals, and writes a sample print in the same dialect.
 * read() carries position, extruder reading and feed rate from line to line, since a move names
 * only what changes. sampleGcode() traces a fluted vase and writes E as a running total, the way
 * read() takes it.
 */
#include "sandbox/slicer/toolpath.h"

#include <QIODevice>
#include <QtMath>

namespace Sandbox {

namespace {

// Beyond this number segments are no longer stored, but time, filament and speed are still
// counted.
constexpr int maxSegments = 200'000;
constexpr float gramsPerMillimetre = 0.003F; // PLA, 1.75 mm across

// The first word with the letter wins. One that holds no valid number gives 0, not the fallback.
float argument(const QList<QByteArray> &words, char letter, float fallback)
{
    for (const QByteArray &word : words) {
        if (word.startsWith(letter))
            return word.mid(1).toFloat();
    }
    return fallback;
}

// One turn from 0 to 1 closes the outline, because the number of flutes is whole. The radius stays
// between 11.7 and 29.7 mm.
QVector3D pointOnVase(int layer, int layers, double turn)
{
    constexpr double layerHeight = 0.4;
    constexpr double bedCentre = 110;
    constexpr int flutes = 7;

    const double height = double(layer) / layers;
    const double angle = 2 * M_PI * turn;
    const double radius = (20 + 7 * qSin(height * 5)) * (1 + 0.1 * qCos(flutes * angle + height * 9));
    return QVector3D(bedCentre + radius * qCos(angle), bedCentre + radius * qSin(angle), (layer + 1) * layerHeight);
}

} // namespace

Toolpath Toolpath::read(QIODevice &gcode)
{
    Toolpath path;
    QVector3D position;
    float extruded = 0;
    float feedRate = 3000; // mm/min

    while (!gcode.atEnd()) {
        // Drops comments and line ends. An empty line still yields one empty word, so first() has
        // something to return.
        const QList<QByteArray> words = gcode.readLine().split(';').first().simplified().split(' ');
        const QByteArray &command = words.first();

        if (command == "M104" || command == "M109") {
            // The highest target is kept, so the S0 that cools down at the end of a print does not
            // erase the 210 before it.
            path.nozzleTemperature = qMax(path.nozzleTemperature, argument(words, 'S', 0));
        } else if (command == "M140" || command == "M190") {
            path.bedTemperature = qMax(path.bedTemperature, argument(words, 'S', 0));
        } else if (command == "G92") {
            // Sets the reading without feeding filament: after "G92 E0", E0.2 means 0.2 mm.
            extruded = argument(words, 'E', extruded);
        } else if (command == "G0" || command == "G1") {
            const QVector3D target(argument(words, 'X', position.x()), argument(words, 'Y', position.y()),
                                   argument(words, 'Z', position.z()));
            const float filament = argument(words, 'E', extruded) - extruded;
            // The lower bound prevents a division by zero after F0.
            feedRate = qMax(argument(words, 'F', feedRate), 1.0F);

            // Millimetres times 60 over mm/min: 60 mm at F3600 take one second.
            path.seconds += position.distanceToPoint(target) * 60 / feedRate;
            // A retraction is negative and subtracts its weight, which the feed that undoes it
            // adds again.
            path.grams += filament * gramsPerMillimetre;
            // Travel, retraction and feeding on the spot add neither a segment nor to the top
            // speed.
            if (filament > 0 && target != position) {
                path.maxSpeed = qMax(path.maxSpeed, feedRate / 60);
                if (path.segments.size() < maxSegments)
                    path.segments.append({position, target});
            }
            position = target;
            extruded += filament;
        }
    }
    return path;
}

QByteArray sampleGcode(int layers)
{
    constexpr int pointsPerLayer = 84;
    constexpr int speed = 60; // mm/s
    constexpr double filamentPerMillimetre = 0.1;
    constexpr double millimetresPerMetre = 1000;

    QByteArray moves;
    double length = 0;
    // The length runs on through all layers, as E is never reset; travel between layers is not in
    // it. After 100 mm, E is 10.
    for (int layer = 0; layer < layers; ++layer) {
        QVector3D last = pointOnVase(layer, layers, 0);
        moves +=
            QString::asprintf(";LAYER:%d\nG0 X%.2f Y%.2f Z%.2f F%d\n", layer, last.x(), last.y(), last.z(), speed * 60)
                .toLatin1();
        // Twelve points to each of the seven flutes; the last one falls on the layer's start and
        // closes it.
        for (int i = 1; i <= pointsPerLayer; ++i) {
            const QVector3D next = pointOnVase(layer, layers, double(i) / pointsPerLayer);
            length += last.distanceToPoint(next);
            moves += QString::asprintf("G1 X%.2f Y%.2f E%.3f\n", next.x(), next.y(), length * filamentPerMillimetre)
                         .toLatin1();
            last = next;
        }
    }
    // The totals stand at the head of the file but are known only now, hence the separate buffer
    // for the moves.
    const QString totals = QString::asprintf(";TIME:%d\n;Filament used: %.3fm\n;MAXSPEED:%d\n", qRound(length / speed),
                                             length * filamentPerMillimetre / millimetresPerMetre, speed);
    return ";FLAVOR:Marlin\n" + totals.toLatin1() + "M140 S60\nM104 S210\nM190 S60\nM109 S210\nG28\nG90\nM82\nG92 E0\n"
           + moves + "M104 S0\nM140 S0\nM84\n";
}

} // namespace Sandbox
