/*
 * Holds both ends of the conversation between the benchmark and a second process of the same
 * program, which runs the cloud, the broker and the printers. The constructor starts that process,
 * then takes over its files and its certificate. From then on each request passes through ask,
 * which waits for the answer, while serve handles the requests one after another until its input
 * ends.
 */
#include "bench/peers.h"

#include "bench/figures.h"
#include "sandbox/world.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QSslConfiguration>
#include <QThread>

#include <iostream>

// The two processes exchange lines: a request of a word and numbers, and one line in answer.

using Sandbox::Printer;
using Sandbox::World;

namespace Bench {

namespace {

constexpr int nozzleTemperatureType = 1003;
constexpr int statusQueryType = 1027;

// Sleeps between checks and runs no event loop. Each wait has two minutes of its own, less than
// runUntil allows on the asking side, so a wait that fails here ends this process with its own
// message first.
void waitUntil(const std::function<bool()> &condition)
{
    constexpr double longestWait = 120'000;
    for (const double deadline = now() + longestWait; !condition(); QThread::usleep(200))
        require(now() < deadline, "waiting for a printer");
}

// Waits for the notices' moments in one sequence, so a round's staggers have to fit into the
// period. With 50 printers 20 ms apart, the last is due 980 ms into the round, and the next round
// at 1000 ms.
void publish(World &world, const Schedule &schedule)
{
    for (int round = 0; round < schedule.rounds; ++round) {
        // The temperature travels in hundredths of a degree: round 2 from 30 degrees is sent as
        // 3200.
        const QJsonObject notice{{"commandType", nozzleTemperatureType},
                                 {"currentTemp", (schedule.firstDegrees + round) * 100},
                                 {"targetTemp", 0}};
        for (int printer = 0; printer < schedule.printers; ++printer) {
            waitUntil([&] { return now() >= schedule.due(printer, round); });
            world.printer(printer).publish(notice);
        }
    }
}

void answer(const QByteArray &line = {})
{
    // endl also flushes; without that the line could stay in the buffer while the other process
    // waits for it.
    std::cout << line.toStdString() << std::endl;
}

} // namespace

int Peers::serve()
{
    World::Plan plan;
    plan.printers.clear();
    for (int index = 0; index < printerCount; ++index)
        plan.printers.append({printerName(index)});
    plan.reportInterval = 0;

    World world;
    require(world.start(plan), "starting the peers");

    int printers = 0;
    for (std::string request; std::cin >> request;) {
        if (request == "folder") {
            answer(QFile::encodeName(QCoreApplication::applicationDirPath()));
        } else if (request == "list" && std::cin >> printers) {
            world.cloud().setStations(world.account().email, world.stations().mid(0, printers));
            answer();
        } else if (request == "queries" && std::cin >> printers) {
            waitUntil([&] { return !world.printer(printers - 1).commands(statusQueryType).isEmpty(); });
            answer();
        } else if (request == "play") {
            Schedule schedule;
            std::cin >> schedule.printers >> schedule.rounds >> schedule.firstDegrees >> schedule.period
                >> schedule.stagger >> schedule.start;
            // The answer goes out before the first notice, so that the benchmark can watch them
            // arrive. A request made meanwhile waits until publish is done.
            answer();
            publish(world, schedule);
        } else if (int index = 0; request == "job" && std::cin >> index) {
            const Printer &printer = world.printer(index);
            waitUntil([&] { return !printer.startedJobs().isEmpty(); });
            // Only a printer's first job is looked at, so each print to be checked needs a printer
            // of its own.
            answer(QCryptographicHash::hash(printer.startedJobs().first().gcode, QCryptographicHash::Md5).toHex());
        }
    }
    return EXIT_SUCCESS;
}

Peers::Peers(const QString &program)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(program, {serveOption});

    const QDir ours(QCoreApplication::applicationDirPath());
    // serve starts its world before it reads a request, so this answer also means that the peers
    // are up.
    const QDir theirs(QFile::decodeName(ask("folder")));
    // QFile::copy does not overwrite, so a file of the same name in our folder ends the benchmark.
    for (const QString &name : theirs.entryList(QDir::Files))
        require(QFile::copy(theirs.filePath(name), ours.filePath(name)), "copying the deployment's files");

    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Connections that use the default configuration from here on also accept certificates issued
    // under this one.
    configuration.addCaCertificates(ours.filePath("kfab-us.crt"));
    QSslConfiguration::setDefaultConfiguration(configuration);
}

Peers::~Peers()
{
    // The end of its input ends the loop in serve, and with it the process.
    m_process.closeWriteChannel();
    m_process.waitForFinished();
}

QString Peers::printerName(int index)
{
    return QString("Printer %1").arg(index + 1);
}

void Peers::list(int printers)
{
    ask("list " + QByteArray::number(printers));
}

void Peers::awaitStatusQueries(int printers)
{
    ask("queries " + QByteArray::number(printers));
}

void Peers::play(const Schedule &schedule)
{
    // serve reads the numbers in just this order.
    ask(QString::asprintf("play %d %d %d %d %d %lld", schedule.printers, schedule.rounds, schedule.firstDegrees,
                          schedule.period, schedule.stagger, schedule.start)
            .toLatin1());
}

QByteArray Peers::jobDigest(int printer)
{
    return ask("job " + QByteArray::number(printer));
}

QByteArray Peers::ask(const QByteArray &request)
{
    m_process.write(request + '\n');
    // The slicer's events are handled during the wait. If the process ends without an answer, the
    // wait ends too and the next line fails.
    runUntil([this] { return m_process.canReadLine() || m_process.state() == QProcess::NotRunning; });
    require(m_process.canReadLine(), "asking the peers");
    return m_process.readLine().trimmed();
}

} // namespace Bench
