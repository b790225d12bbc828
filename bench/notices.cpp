/*
 * Measures how late the printers' notices reach the plugin's panels, beside a bare MQTT subscriber
 * to the same notices. play gives one schedule to the peers and to the subscriber, and takes each
 * delay from the moment that the schedule sets, on the clock that the processes share. Each round
 * has its own temperature, so a label's text tells which rounds it has reached. The measure
 * functions turn the delays into reports, and the one for many printers also samples memory and
 * the log's size.
 */
#include "bench/figures.h"
#include "bench/scenarios.h"
#include "host/tlogger.h"
#include "mqtt/qmqttclient.h"
#include "sandbox/base/broker.h"
#include "sandbox/cloud/cloud.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QSettings>
#include <QSslConfiguration>
#include <QThread>

namespace Bench {

namespace {

// Long enough for the bare subscriber to connect.
constexpr int leadTime = 4000;

/// Milliseconds from each notice's moment in the schedule to its arrival.
using Delays = std::vector<double>;

// Sorts its own copy. It needs at least one delay, and of an even number it returns the upper of
// the middle two: of 3000, the one at index 1500.
double median(Delays delays)
{
    std::sort(delays.begin(), delays.end());
    return delays.at(delays.size() / 2);
}

double longest(const Delays &delays)
{
    return *std::max_element(delays.begin(), delays.end());
}

/// A client that does nothing with the notices but note when they come.
class BareSubscriber : public QThread
{
public:
    explicit BareSubscriber(const Schedule &schedule)
        : m_schedule(schedule)
    {
    }

    // The event loop keeps turning until the thread is done. After wait, run no longer touches
    // m_delays, so it can be read without a lock.
    Delays takeDelays()
    {
        runUntil([this] { return isFinished(); });
        wait();
        return m_delays;
    }

private:
    // The client lives in this thread and is served by its own event loop, so a stall of the GUI
    // thread does not delay the times noted here. The lambdas run in this thread too, and need no
    // lock for m_delays.
    void run() override
    {
        const Sandbox::Cloud::Account account;
        const QSettings settings(QCoreApplication::applicationDirPath() + "/network.ini", QSettings::IniFormat);
        QMqttClient client;
        client.setHostname(Sandbox::Broker::host());
        client.setPort(settings.value("cloud/brokerPort").toUInt());
        client.setUsername("qiro_" + account.userId);
        client.setPassword(account.email);

        QHash<QString, int> received;
        // Subscribing needs a connection, so it waits for one. The + stands for any one level of
        // the topic, so that a single subscription covers the printers.
        connect(&client, &QMqttClient::connected, [&] { client.subscribe(QString("/phone/varmo/+/notice"), 0); });
        connect(&client, &QMqttClient::messageReceived, [&](const QByteArray &, const QMqttTopicName &topic) {
            // A topic that ends in /SN3/notice gives SN3, then 3, and so the printer at index 2.
            const int printer = topic.name().section('/', -2, -2).remove("SN").toInt() - 1;
            // The count of earlier notices on the topic serves as the round, so this relies on
            // their coming in order and without gaps.
            m_delays.push_back(now() - m_schedule.due(printer, received[topic.name()]++));
            if (int(m_delays.size()) == m_schedule.printers * m_schedule.rounds)
                quit();
        });
        client.connectToHostEncrypted(QSslConfiguration::defaultConfiguration());
        exec();
    }

    const Schedule m_schedule;
    Delays m_delays;
};

// The panels share their object names, so the printer's name picks the panel, and the temperature
// is then sought under the same parent.
const QLabel *nozzleLabel(const QWidget &window, const QString &printerName)
{
    for (const QLabel *name : window.findChildren<QLabel *>("m_usrNameLabel")) {
        if (name->text() == printerName)
            return name->parent()->findChild<QLabel *>("m_tempNozzleValueLabel");
    }
    qFatal("No panel shows %s", qPrintable(printerName));
}

struct Run
{
    Delays plugin;
    Delays bare;
};

// Fills in the schedule's first temperature and start, plays it, and reads the labels between
// turns of the event loop. A label that skips some degrees counts as reaching those rounds at
// once: with firstDegrees at 30 and two rounds shown, a reading of 34 records rounds 2, 3 and 4.
Run play(Stage &stage, Schedule schedule, const std::function<void()> &afterEachRound = {})
{
    std::vector<const QLabel *> labels(schedule.printers);
    for (int printer = 0; printer < schedule.printers; ++printer)
        labels[printer] = nozzleLabel(stage.slicer, Peers::printerName(printer));

    // Each run begins above the last one's temperatures, so that a label's old text does not count
    // as a new notice. After 101 rounds from 30 to 130, the next run begins at 131.
    static int nextDegrees = 30;
    schedule.firstDegrees = std::exchange(nextDegrees, nextDegrees + schedule.rounds);
    schedule.start = qint64(now()) + leadTime;
    BareSubscriber bare(schedule);
    bare.start();
    stage.peers.play(schedule);

    Delays delays;
    std::vector<int> shown(schedule.printers);
    runUntil([&] {
        for (int printer = 0; printer < schedule.printers; ++printer) {
            // atoi stops at the first character after the number, and gives 0 for text without
            // one, which is below every round's temperature.
            const int degrees = std::atoi(labels[printer]->text().toLatin1());
            for (int &round = shown[printer]; degrees >= schedule.firstDegrees + round; ++round) {
                delays.push_back(now() - schedule.due(printer, round));
                // The last printer's notice is the last due in its round, so it stands for the
                // round's end.
                if (afterEachRound && printer == schedule.printers - 1)
                    afterEachRound();
            }
        }
        return int(delays.size()) == schedule.printers * schedule.rounds;
    });
    return {delays, bare.takeDelays()};
}

QString milliseconds(double value)
{
    return QString::asprintf("%.1f ms", value);
}

void reportBacklog(const QString &work, const Run &run)
{
    const auto text = [](const Delays &delays) {
        return "at worst " + milliseconds(longest(delays)) + ", median " + milliseconds(median(delays));
    };
    report(work, text(run.plugin), text(run.bare) + " for a bare subscriber", "never more than 250 ms behind",
           longest(run.plugin) <= 250);
}

} // namespace

void measureOnePrinter(Stage &stage)
{
    stage.showPrinters(1);
    // An odd number of rounds, so that the median has 50 delays on either side.
    const Run run = play(stage, {1, 101, 0, 100});
    report("A notice, from the printer to the panel's label", "median " + milliseconds(median(run.plugin)),
           "median " + milliseconds(median(run.bare)) + " for a bare subscriber", "within 10 ms of the floor",
           median(run.plugin) - median(run.bare) <= 10);
}

void measureManyPrinters(Stage &stage)
{
    constexpr int second = 1000;
    constexpr int minute = 60;
    stage.showPrinters(Peers::printerCount);

    std::vector<double> memory;
    std::vector<double> logSize;
    const auto sample = [&] {
        memory.push_back(residentMemory());
        logSize.push_back(QFileInfo(TvUtil::TLogger::instance()->getLogPath() + "/tvSlicer.log").size()
                          / double(1 << 20));
    };
    // The stagger is 1000 / 50 = 20 ms, which spreads each round's notices evenly over its second.
    reportBacklog("50 printers, a notice a second each, for a minute",
                  play(stage, {Peers::printerCount, minute, 0, second, second / Peers::printerCount}, sample));

    // Relies on one sample for each of the 60 rounds. It compares the highest of the first 30 with
    // the highest of the last 30, and lets the later one be up to 1 MiB higher.
    const auto reportLevel = [](const QString &work, const std::vector<double> &samples) {
        const auto middle = samples.begin() + minute / 2;
        const double earlier = *std::max_element(samples.begin(), middle);
        const double later = *std::max_element(middle, samples.end());
        report(work, QString::asprintf("at most %.1f MiB in the second half", later),
               QString::asprintf("at most %.1f MiB in the first", earlier), "levels off", later <= earlier + 1);
    };
    reportLevel("Memory during that minute", memory);
    reportLevel("The log's size during that minute", logSize);

    reportBacklog("The same for 15 seconds, with all 50 sending at the same instant",
                  play(stage, {Peers::printerCount, 15, 0, second}));
}

} // namespace Bench
