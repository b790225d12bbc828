/*
 * Runs one simulated printer: a thread serves the broker link and moves the machine on with the
 * clock, while the public methods let other threads watch and steer it. A message from the broker
 * is decoded, recorded and obeyed element by element in receive(), and replies and notices leave
 * through send(). Files come in through the receiver, whose functions offer and start the job. One
 * mutex guards the machine, the settings that can change and the records. It is not recursive, so
 * send() and notify(), which run with it held, must not lock it.
 */
#include "sandbox/printer/printer.h"

#include "sandbox/printer/brokerlink.h"
#include "sandbox/printer/machine.h"
#include "sandbox/printer/messagecodec.h"

#include <QElapsedTimer>
#include <QJsonDocument>

#include <thread>

namespace Sandbox {

namespace {

constexpr std::chrono::milliseconds tick(50);

// Lets a message that holds a single object be handled like a list of one.
QJsonArray elementsOf(const QJsonValue &json)
{
    return json.isArray() ? json.toArray() : QJsonArray{json};
}

} // namespace

struct Printer::Private
{
    explicit Private(const Config &config);

    void run();
    void receive(const QString &topic, const QByteArray &message);
    void send(const QString &topicEnd, const QJsonValue &json);
    void notify(const QJsonValue &notice);
    FileReceiver::Config receiverConfig();

    // Declared first, because members below are initialised from it, in the order of declaration.
    const Config config;
    const QString incoming = "/device/varmo/" + config.serial;
    const QString outgoing = "/phone/varmo/" + config.serial;
    const MessageCodec codec;
    BrokerLink link;

    std::mutex mutex; ///< guards what follows
    Machine machine;
    double timeScale = config.timeScale;
    bool online = true;
    QList<Command> commands;
    int unreadableMessages = 0;
    QList<Job> startedJobs;

    // Atomic, since run() reads it without the mutex.
    std::atomic<bool> stopping = false;
    std::thread thread;
    FileReceiver receiver{receiverConfig()}; ///< last, because its thread uses the rest
};

Printer::Private::Private(const Config &config)
    : config(config)
    , codec(config.key, config.iv,
            config.model == Model::W3010 ? MessageCodec::Header::Short : MessageCodec::Header::Long)
    , link(config.broker, incoming + "/#",
           {[this] {
                // The link's callbacks have to lock for themselves. The machine's listener below
                // must not, as it runs inside calls to the machine, where the mutex is already
                // held.
                const std::lock_guard lock(mutex);
                machine.reportStatus();
            },
            [this](const QString &topic, const QByteArray &message) { receive(topic, message); }})
    , machine(config.model,
              {[this](const QJsonValue &notice) { notify(notice); }, [this](const Job &job) { startedJobs += job; }})
{
}

void Printer::Private::run()
{
    constexpr double millisecondsPerSecond = 1000;
    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0;
    qint64 lastReport = 0;

    while (!stopping) {
        // Outside the mutex, because the link's callbacks lock it themselves.
        link.serve(tick);

        const std::lock_guard lock(mutex);
        const qint64 now = clock.elapsed();
        // Uses the time really passed, not the nominal tick: 50 ms at a scale of 60 are 3 s for
        // the machine.
        machine.advance(double(now - lastTick) / millisecondsPerSecond * timeScale);
        lastTick = now;
        if (config.reportInterval > 0 && now - lastReport >= config.reportInterval) {
            machine.reportReadings();
            // Set back to a multiple of the interval so that delays do not add up: with 1000, a
            // report at 2030 counts as 2000 and the next is due at 3000. The interval is in real
            // time, whatever the scale.
            lastReport = now - now % config.reportInterval;
        }
    }
}

void Printer::Private::receive(const QString &topic, const QByteArray &message)
{
    const std::lock_guard lock(mutex);
    // An offline printer neither records nor counts what it hears.
    if (!online)
        return;

    // A frame that cannot be decoded becomes an empty text, which parses as null, so it is counted
    // together with text that is not JSON.
    const QJsonDocument document = QJsonDocument::fromJson(codec.decode(message).value_or(QByteArray()));
    if (document.isNull()) {
        ++unreadableMessages;
        return;
    }

    const QJsonValue json = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    // Recorded before it is obeyed, so commands() also shows those that were refused or got no
    // reply.
    commands += {topic, json};
    for (const auto &command : elementsOf(json)) {
        // The end of the topic is kept: with the serial S, /device/varmo/S/a is answered on
        // /phone/varmo/S/a/reply.
        if (const auto reply = machine.obey(command.toObject()))
            send(topic.mid(incoming.size()) + "/reply", *reply);
    }
}

// Does not look at online: notify() does that for the machine's notices, and receive() for the
// replies. A long text goes out as several messages, one for each fragment.
void Printer::Private::send(const QString &topicEnd, const QJsonValue &json)
{
    const QJsonDocument document = json.isArray() ? QJsonDocument(json.toArray()) : QJsonDocument(json.toObject());
    for (const QByteArray &frame : codec.encode(document.toJson(QJsonDocument::Compact)))
        link.publish(outgoing + topicEnd, frame);
}

void Printer::Private::notify(const QJsonValue &notice)
{
    if (online)
        send("/notice", notice);
}

FileReceiver::Config Printer::Private::receiverConfig()
{
    // The receiver has a thread of its own, so each of these functions takes the mutex.
    const auto isReachable = [this] {
        const std::lock_guard lock(mutex);
        return online;
    };
    const auto offer = [this] {
        const std::lock_guard lock(mutex);
        return machine.offerJob();
    };
    const auto deliver = [this](const FileReceiver::File &file) {
        const std::lock_guard lock(mutex);
        // The state can have changed since the offer, so startJob() checks again and starts
        // nothing if the printer is no longer free.
        machine.startJob({file.name, file.content});
    };
    return {config.linkId, config.transferKey, isReachable, offer, deliver};
}

Printer::Printer(const Config &config)
    : d(std::make_unique<Private>(config))
{
    // Started only once Private is complete, since run() uses its members from the first round.
    d->thread = std::thread(&Private::run, d.get());
}

Printer::~Printer()
{
    // The loop sees the flag after its current round, and the join keeps the members alive until
    // then.
    d->stopping = true;
    d->thread.join();
}

const Printer::Config &Printer::config() const
{
    return d->config;
}

QString Printer::modelName() const
{
    return d->config.model == Model::W3010 ? "W3010" : "W3011";
}

bool Printer::isConnected() const
{
    return d->link.isSubscribed();
}

Printer::State Printer::state() const
{
    const std::lock_guard lock(d->mutex);
    return d->machine.state();
}

QString Printer::linkAddress() const
{
    return d->receiver.address();
}

FileReceiver &Printer::receiver()
{
    return d->receiver;
}

Printer::Admission Printer::offerJob()
{
    const std::lock_guard lock(d->mutex);
    return d->machine.offerJob();
}

Printer::Admission Printer::startJob(const QString &name, const QByteArray &gcode)
{
    const std::lock_guard lock(d->mutex);
    return d->machine.startJob({name, gcode});
}

QString Printer::storeFile(Storage storage, const QString &name, const QByteArray &gcode, qint64 timestamp)
{
    const std::lock_guard lock(d->mutex);
    return d->machine.storeFile(storage, {name, gcode}, timestamp);
}

void Printer::setNeedsLevelling(bool needed)
{
    const std::lock_guard lock(d->mutex);
    d->machine.setNeedsLevelling(needed);
}

bool Printer::needsLevelling() const
{
    const std::lock_guard lock(d->mutex);
    return d->machine.needsLevelling();
}

void Printer::startSelfCheck(int seconds)
{
    const std::lock_guard lock(d->mutex);
    d->machine.startSelfCheck(seconds);
}

void Printer::raiseFirmwareAlert(int code)
{
    const std::lock_guard lock(d->mutex);
    d->machine.raiseFirmwareAlert(code);
}

void Printer::raiseCameraAlert(int code)
{
    const std::lock_guard lock(d->mutex);
    d->machine.raiseCameraAlert(code);
}

void Printer::setOnline(bool online)
{
    const std::lock_guard lock(d->mutex);
    // The change itself is the last thing that it reports, or the first.
    d->online = true;
    // Reports through notify(), which is silent while online is false; hence the new value is
    // stored only afterwards. Calling this again with the same value sends the notice again.
    d->machine.reportOnline(online);
    d->online = online;
}

bool Printer::isOnline() const
{
    const std::lock_guard lock(d->mutex);
    return d->online;
}

void Printer::setTimeScale(double scale)
{
    const std::lock_guard lock(d->mutex);
    // Also applies to the time since the last tick, as run() multiplies that by the scale it
    // finds.
    d->timeScale = scale;
}

void Printer::publish(const QJsonValue &notice)
{
    const std::lock_guard lock(d->mutex);
    // Goes round notify(), so the notice is sent even while the printer is offline.
    d->send("/notice", notice);
}

void Printer::publishRaw(const QByteArray &message)
{
    // The bytes go out as they are, without the codec and whether online or not. The topic never
    // changes, so reading it needs no lock.
    d->link.publish(d->outgoing + "/notice", message);
}

QList<Printer::Command> Printer::commands() const
{
    const std::lock_guard lock(d->mutex);
    return d->commands;
}

QList<QJsonObject> Printer::commands(int type) const
{
    QList<QJsonObject> result;
    // commands() locks the mutex, so this method must not hold it; the loop runs over a copy.
    // Elements are judged one by one, so one message can yield several results or none.
    for (const Command &command : commands()) {
        for (const auto &element : elementsOf(command.json)) {
            if (Machine::typeOf(element.toObject()) == type)
                result += element.toObject();
        }
    }
    return result;
}

int Printer::unreadableMessages() const
{
    const std::lock_guard lock(d->mutex);
    return d->unreadableMessages;
}

QList<Printer::Job> Printer::startedJobs() const
{
    const std::lock_guard lock(d->mutex);
    return d->startedJobs;
}

void Printer::clearRecords()
{
    const std::lock_guard lock(d->mutex);
    // Only the records go: the machine keeps its state, its last job and its stored files.
    d->commands.clear();
    d->unreadableMessages = 0;
    d->startedJobs.clear();
    d->receiver.clearRecords();
}

} // namespace Sandbox
