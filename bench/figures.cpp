/*
 * Keeps time, reads the process's memory, waits on the event loop and prints results for the
 * scenarios. They wait through runUntil, whose longest turn serves as a measure of stalls, and end
 * in report, whose verdicts gather in one flag for the whole process. allTargetsMet reads that
 * flag, so it has to come after the last report.
 */
#include "bench/figures.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <QTimer>

#include <chrono>
#include <unistd.h>

namespace Bench {

namespace {

constexpr double longestWait = 300'000;

bool anyTargetMissed = false;

} // namespace

double now()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double residentMemory()
{
    QFile file("/proc/self/statm");
    require(file.open(QIODevice::ReadOnly), "reading the size of the process");
    // The second field of statm counts resident pages: 25600 pages of 4096 bytes make 100 MiB.
    return file.readAll().split(' ').value(1).toDouble() * sysconf(_SC_PAGESIZE) / (1 << 20);
}

double runUntil(const std::function<bool()> &condition)
{
    // It keeps the turns of an idle loop short, so that a long one is a stall.
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    heartbeat.start(2);

    const double deadline = now() + longestWait;
    double longestTurn = 0;
    while (!condition()) {
        const double start = now();
        require(start < deadline, "waiting for the plugin or its peers");
        // This blocks until something happens; the heartbeat guarantees that, so the condition and
        // the deadline are looked at again.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        longestTurn = qMax(longestTurn, now() - start);
    }
    return longestTurn;
}

void require(bool happened, const char *what)
{
    if (!happened)
        qFatal("The benchmark failed at %s", what);
}

void report(const QString &work, const QString &figure, const QString &floor, const QString &target, bool met)
{
    anyTargetMissed = anyTargetMissed || !met;
    QTextStream(stdout) << work << "\n  measured: " << figure << "\n  floor:    " << floor << "\n  target:   " << target
                        << (met ? " (met)\n" : " (MISSED)\n");
}

bool allTargetsMet()
{
    return !anyTargetMissed;
}

} // namespace Bench
