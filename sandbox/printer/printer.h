#pragma once

#include "sandbox/printer/filereceiver.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

#include <memory>

namespace Sandbox {

/// A simulated printer on the broker. It runs in a thread of its own from construction to destruction, reconnects by
/// itself, and every member may be called from any thread.
class Printer
{
public:
    enum class Model {
        W3010, ///< lists its files in pages, levels in 49 steps, sends the short frame header
        W3011, ///< lists its files at once, levels in 50 steps, sends the long frame header
    };

    /// The numbers are those on the wire.
    enum class State { Ready, Printing, Paused, Stopped, Done, Levelling, Downloading, LevelHeating, Preheating };
    enum class Storage { Usb, Internal };

    using Admission = FileReceiver::Admission;

    struct BrokerAccess
    {
        QString host = "localhost";
        quint16 port = 0;
        QString userName;
        QString password;
        QString caFile;
    };

    struct Config
    {
        QString serial;
        Model model = Model::W3011;
        QByteArray key; ///< 64 hexadecimal digits, as in the cloud's printer list
        QByteArray iv;  ///< 16 characters
        BrokerAccess broker;
        QString linkId;      ///< as in the cloud's printer list
        QString transferKey; ///< as the cloud hands it out

        /// Simulated seconds to a real one. Heating takes about 10, levelling 30 and a job its ";TIME:", or else 600.
        double timeScale = 1;

        /// Real milliseconds between reports of temperatures and progress; 0 for none. A change of state is always
        /// reported at once.
        int reportInterval = 1000;
    };

    /// One message from the plugin, deciphered.
    struct Command
    {
        QString topic;
        QJsonValue json; ///< an object, or an array of them
    };

    struct Job
    {
        QString name;
        QByteArray gcode;
    };

    explicit Printer(const Config &config);
    ~Printer();
    Q_DISABLE_COPY_MOVE(Printer)

    const Config &config() const;

    /// "W3010" or "W3011".
    QString modelName() const;

    /// Whether it is on the broker and listening for commands.
    bool isConnected() const;

    State state() const;

    /// Where the link library finds it. A file that arrives there whole becomes its next job.
    QString linkAddress() const;

    /// For the faults of a transfer, and the files that have arrived.
    FileReceiver &receiver();

    /// Whether it would take a job now. When it wants levelling first, it says so to the plugin too.
    Admission offerJob();

    /// Heats and prints, if offerJob() accepts.
    Admission startJob(const QString &name, const QByteArray &gcode);

    /// Returns the file's path on the printer. The timestamp is in seconds since 1970.
    QString storeFile(Storage storage, const QString &name, const QByteArray &gcode, qint64 timestamp);

    /// While this is set, every job is answered with the advice to level. A finished levelling run clears it.
    void setNeedsLevelling(bool needed);
    bool needsLevelling() const;

    /// For so many simulated seconds, a request for files is answered with "running the self check".
    void startSelfCheck(int seconds);

    /// Reports the alert. A filament alert (6, 7) pauses a running job; the firmware's others stop it.
    void raiseFirmwareAlert(int code);
    void raiseCameraAlert(int code);

    /// Reports the change. An offline printer ignores commands and reports nothing by itself.
    void setOnline(bool online);
    bool isOnline() const;

    /// 0 holds the printer where it is, though it still obeys commands.
    void setTimeScale(double scale);

    /// Publishes any notice, or an array of them, whatever the printer's state.
    void publish(const QJsonValue &notice);

    /// Publishes these very bytes on the notice topic, with no frame around them.
    void publishRaw(const QByteArray &message);

    // What has happened so far, oldest first.

    QList<Command> commands() const;

    /// The objects of one type, alone or in arrays, under either spelling of the type key.
    QList<QJsonObject> commands(int type) const;

    /// Messages that were no frame, or not under this printer's key.
    int unreadableMessages() const;

    QList<Job> startedJobs() const;

    /// Empties these records. The last job's G-code stays in memory, for a reprint.
    void clearRecords();

private:
    struct Private;
    const std::unique_ptr<Private> d;
};

} // namespace Sandbox
