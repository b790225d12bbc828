/*
 * Declares a simulated printer that acts only when called: commands and alerts change its state
 * and targets, and advance() lets heating, printing and levelling progress. Answers to commands
 * are returned by obey(), while news of its own goes to the Listener. The class takes no lock, so
 * its caller has to keep calls from overlapping; Printer does so with its mutex.
 */
#pragma once

#include "sandbox/printer/gcodesummary.h"
#include "sandbox/printer/printer.h"

#include <QMap>

#include <functional>
#include <optional>

namespace Sandbox {

/// What a printer does, apart from threads, clocks and the wire: it is told of commands and of time passing, and
/// hands over its notices.
class Machine
{
public:
    using State = Printer::State;

    // Both functions run inside the machine's own methods, so under Printer's mutex, and must not
    // lock it again.
    struct Listener
    {
        std::function<void(const QJsonValue &notice)> noticed;
        std::function<void(const Printer::Job &job)> jobStarted;
    };

    Machine(Printer::Model model, Listener listener);

    /// Carries the command out, and returns the reply, if it has one.
    std::optional<QJsonValue> obey(const QJsonObject &command);

    /// Goes at most one state further, so that none is skipped however fast time runs.
    void advance(double seconds);

    void reportStatus() const;
    void reportReadings() const;
    void reportOnline(bool online) const;

    State state() const { return m_state; }
    Printer::Admission offerJob() const;
    Printer::Admission startJob(const Printer::Job &job);
    // Returns the path under which the file is kept, which a Start command names in "filePath".
    // Storing to the same path replaces the file.
    QString storeFile(Printer::Storage storage, const Printer::Job &file, qint64 timestamp);
    void setNeedsLevelling(bool needed) { m_needsLevelling = needed; }
    bool needsLevelling() const { return m_needsLevelling; }
    void startSelfCheck(int seconds) { m_selfCheckLeft = seconds; }
    void raiseFirmwareAlert(int code);
    void raiseCameraAlert(int code);

    // Public because Printer also uses it, to pick recorded commands by type.
    static int typeOf(const QJsonObject &command);

private:
    // Commands and notices share these numbers, which travel in the JSON, so the values are fixed.
    enum Type {
        Event = 1000,
        Progress = 1001,
        NozzleTemperature = 1003,
        BedTemperature = 1004,
        Speed = 1006,
        AutoLevel = 1007,
        PrintControl = 1008,
        FileList = 1009,
        FileInformation = 1010,
        Status = 1027,
        Online = 1028,
        SelfCheck = 1049,
    };
    enum EventKind { StateEvent = 1, FirmwareEvent, CameraEvent };
    // Sent as a number in the PrintControl notice, 0, 1 or 2, so the order matters.
    enum Answer { Accepted, Failed, LevelFirst };

    static constexpr double roomTemperature = 25;
    static constexpr int hundredths = 100;

    struct Heater
    {
        double degreesPerSecond;
        double current = roomTemperature;
        double target = 0;

        void advance(double seconds);
        // A heater above its target counts as hot too, and with a target of 0 it is hot at once.
        bool isHot() const { return current >= target; }
    };

    struct StoredFile
    {
        Printer::Storage storage;
        Printer::Job job;
        qint64 timestamp;
    };

    static QJsonObject notice(Type type, QJsonObject fields);
    static QJsonObject event(EventKind kind, int value);

    bool isIdle() const;
    bool hasJob() const;
    Printer::Admission admission() const;
    void enter(State state);
    void begin(const Printer::Job &job);
    void print(double seconds);
    void level(double seconds);

    QJsonArray status() const;
    QJsonArray readings() const;
    QJsonObject temperature(Type type, const Heater &heater) const;
    QJsonObject progress() const;

    Answer control(const QJsonObject &command);
    Answer startOnCommand(const std::optional<Printer::Job> &job);
    void controlLevelling(bool start);
    QJsonObject fileList(const QJsonObject &command) const;
    std::optional<QJsonValue> fileInformation(const QString &path) const;

    const Printer::Model m_model;
    const Listener m_listener;

    State m_state = State::Ready;
    // In degrees a second: from 25 to the default 200 the nozzle takes 8.75 s, and the bed takes 7
    // s to reach 60.
    Heater m_nozzle{20};
    Heater m_bed{5};

    std::optional<Printer::Job> m_job; ///< the running job, or else the last
    GcodeSummary m_summary;
    double m_printedSeconds = 0;

    bool m_needsLevelling = false;
    double m_levellingSeconds = 0;
    int m_levellingStep = 0;
    // Runs down in advance(); file lists are refused until it reaches zero.
    double m_selfCheckLeft = 0;

    // Sorted, so that a list which a W3010 gets in parts keeps its order from one request to the
    // next.
    QMap<QString, StoredFile> m_files; ///< by path
};

} // namespace Sandbox
