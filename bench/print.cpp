/*
 * Measures one-click prints of a large G-code file, each against the time that zlib takes to
 * deflate the same file. print works the dialogs for one printer, noting the time, the memory and
 * the longest turn of the event loop, and compares the digest of the job that arrived with the
 * sample's. measurePrint sends the sample to one printer after another, then reports the print
 * with the median ratio, and the worst of the other figures.
 */
#include "bench/figures.h"
#include "bench/scenarios.h"
#include "host/tvconst.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QRandomGenerator>
#include <QThread>

#include <zlib.h>

namespace Bench {

namespace {

constexpr int fileMebibytes = 100;
constexpr int prints = 5; // one on each of so many printers
constexpr int idleTime = 1000;

// A wandering path, which deflates about as well as a real one.
QByteArray makeGcode()
{
    constexpr int size = fileMebibytes << 20;
    // Without a seed of its own the generator starts from a fixed one, so the file is the same
    // each time.
    QRandomGenerator random;
    QByteArray gcode = ";TIME:36000\n";
    // The last line can run past the size before the loop ends. The spare bytes hold it without a
    // new allocation, and truncate then cuts the file to exactly 100 MiB, perhaps within a line.
    gcode.reserve(size + 100);
    for (double x = 110, y = 110, extruded = 0; gcode.size() < size;) {
        x = qBound(0.0, x + random.bounded(4.0) - 2, 220.0);
        y = qBound(0.0, y + random.bounded(4.0) - 2, 220.0);
        extruded += random.bounded(0.08);
        gcode += QString::asprintf("G1 X%.3f Y%.3f E%.5f\n", x, y, extruded).toLatin1();
    }
    gcode.truncate(size);
    return gcode;
}

double timeToDeflate(const QString &path)
{
    QFile file(path);
    require(file.open(QIODevice::ReadOnly), "reading the G-code");
    const QByteArray bytes = file.readAll();
    // The bound is the most that deflating can need, so the output cannot prove too small. Reading
    // and allocating come before the clock starts, and only compress2 is timed.
    uLongf size = compressBound(bytes.size());
    QByteArray output(int(size), Qt::Uninitialized);
    const double start = now();
    require(compress2(reinterpret_cast<Bytef *>(output.data()), &size, reinterpret_cast<const Bytef *>(bytes.data()),
                      bytes.size(), 6)
                == Z_OK,
            "deflating");
    return now() - start;
}

struct Sample
{
    QString path;
    QByteArray digest;
};

Sample makeSample()
{
    const QByteArray gcode = makeGcode();
    QFile file(QDir::temp().filePath("large.gcode"));
    require(file.open(QIODevice::WriteOnly) && file.write(gcode) == gcode.size(), "writing the G-code");
    // The digest is in hexadecimal, as in jobDigest's answer. The file is flushed and closed by
    // its destructor on return, before the path is put to use.
    return {file.fileName(), QCryptographicHash::hash(gcode, QCryptographicHash::Md5).toHex()};
}

/// The highest resident memory from its construction on.
class MemoryWatch : public QThread
{
public:
    MemoryWatch() { start(); }

    // Ends the watch for good. Only the thread writes m_peak, so it can be read without a lock
    // once wait has returned.
    double takePeak()
    {
        requestInterruption();
        wait();
        return m_peak;
    }

private:
    void run() override
    {
        // Samples about once a millisecond, so a shorter peak can go unseen.
        for (; !isInterruptionRequested(); msleep(1))
            m_peak = qMax(m_peak, residentMemory());
    }

    double m_peak = 0;
};

// Times are in milliseconds and memory in MiB, less what the process held before the print.
struct Run
{
    double ratio() const { return time / deflateTime; }

    double time;
    double deflateTime;
    double peakMemory;
    double keptMemory;
    double stall;
    double idleTurn;
};

Run print(Stage &stage, const Sample &sample, int printer)
{
    const double deflateTime = timeToDeflate(sample.path);
    stage.slicer.sendFromPreview(TvConst::Msg::A_KEY_PRINT, {{TvConst::Param::A_KEY_PRINT_FILE_PATH, sample.path}});
    runUntil([] { return Sandbox::User::find("ChooseDevice"); });
    require(stage.user.pickRow(Peers::printerName(printer)), "choosing the printer");
    // The device is chosen but nothing is being sent yet, so the longest turn here shows what an
    // idle loop costs.
    const double idleTurn = runUntil([end = now() + idleTime] { return now() > end; });

    const double memoryBefore = residentMemory();
    MemoryWatch watch;
    const double start = now();
    require(stage.user.click("Print"), "pressing Print");
    // The click happens outside the event loop's timed turns, so its own duration is the first
    // candidate for the stall.
    double stall = now() - start;

    // The dialog closes at the result, just before the panel's pause of two seconds. That turn is not a stall.
    auto *dialog = qobject_cast<QDialog *>(Sandbox::User::find("ProgressDialog"));
    require(dialog, "finding the transfer's dialog");
    double end = 0;
    double turnStart = now();
    QObject::connect(dialog, &QDialog::finished, [&] { end = now(); });
    // runUntil asks between turns, so the time since the last asking is one turn. The turn in
    // which the dialog finishes counts only up to that moment: if it starts at 1000, finishes the
    // dialog at 1010 and pauses until 3010, it adds 10 ms and not 2010. runUntil's own result
    // would include the pause.
    runUntil([&] {
        stall = qMax(stall, (end > 0 ? end : now()) - turnStart);
        turnStart = now();
        return end > 0;
    });

    require(stage.peers.jobDigest(printer) == sample.digest, "comparing the printer's job with the file");
    // Braces evaluate from left to right, so the watch has stopped before the remaining memory is
    // read.
    return {end - start, deflateTime, watch.takePeak() - memoryBefore, residentMemory() - memoryBefore,
            stall,       idleTurn};
}

} // namespace

void measurePrint(Stage &stage)
{
    stage.showPrinters(prints);
    const Sample sample = makeSample();
    std::vector<Run> runs(prints);
    for (int printer = 0; printer < prints; ++printer)
        runs[printer] = print(stage, sample, printer);

    // Sorted by ratio, the five runs have their median at index 2 and their extremes at the ends.
    std::sort(runs.begin(), runs.end(), [](const Run &a, const Run &b) { return a.ratio() < b.ratio(); });
    const Run &median = runs[prints / 2];
    report("One-click print of 100 MiB, from Print to the last acknowledgement",
           QString::asprintf("%.2f s, %.3f times the floor (the median of %d prints, from %.2f to %.2f)",
                             median.time / 1000, median.ratio(), prints, runs.front().ratio(), runs.back().ratio()),
           QString::asprintf("%.2f s for zlib's deflate at level 6", median.deflateTime / 1000), "at most 1.15 times",
           median.ratio() <= 1.15);

    // Each figure is looked up by itself, so the worst ones may come from different prints.
    const auto worst = [&](double Run::*figure) {
        const auto less = [figure](const Run &a, const Run &b) { return a.*figure < b.*figure; };
        return (*std::max_element(runs.begin(), runs.end(), less)).*figure;
    };
    const double peak = worst(&Run::peakMemory);
    const double kept = worst(&Run::keptMemory);
    // For a file of 100 MiB the limits are 220 MiB at the peak and 10 MiB afterwards.
    report("Memory added by such a print", QString::asprintf("%.0f MiB at the peak, %.1f MiB afterwards", peak, kept),
           QString::asprintf("%d MiB, the file", fileMebibytes), "at most 2.2 times, and given back",
           peak <= 2.2 * fileMebibytes && kept <= 0.1 * fileMebibytes);
    report("Longest stall of the GUI thread during it", QString::asprintf("%.0f ms", worst(&Run::stall)),
           QString::asprintf("%.0f ms when idle", worst(&Run::idleTurn)), "at most 100 ms", worst(&Run::stall) <= 100);
}

} // namespace Bench
