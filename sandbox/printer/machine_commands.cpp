/*
 * Carries out the JSON commands sent to the simulated printer and keeps its stored files. obey()
 * picks the action by type; its return value is the reply, and an empty one means that none is
 * sent. A command that changes the state also sends notices through enter() before obey() returns,
 * so these go out ahead of the reply. Jobs start by file path or as a reprint, and both ways end
 * in begin().
 */
#include "sandbox/printer/machine.h"

#include <QJsonDocument>
#include <QtMath>

namespace Sandbox {

namespace {

enum Action { Start = 1, Pause, Resume, Stop, Reprint };

constexpr int startLevelling = 0;
constexpr int selfCheckRunning = 8;

} // namespace

int Machine::typeOf(const QJsonObject &command)
{
    // Either spelling is accepted. With neither, the type is 0, which obey() leaves unanswered.
    return command.value(command.contains("commandType") ? "commandType" : "CommandType").toInt();
}

std::optional<QJsonValue> Machine::obey(const QJsonObject &command)
{
    const int value = command["value"].toInt();
    switch (typeOf(command)) {
    case Status:
        return status();
    case NozzleTemperature:
        // Temperatures come in hundredths: 21000 sets 210 degrees.
        m_nozzle.target = double(value) / hundredths;
        return temperature(NozzleTemperature, m_nozzle);
    case BedTemperature:
        m_bed.target = double(value) / hundredths;
        return temperature(BedTemperature, m_bed);
    case AutoLevel:
        // Needs no reply, as the status that enter() reports tells of the change.
        controlLevelling(value == startLevelling);
        return std::nullopt;
    case PrintControl:
        return notice(PrintControl, {{"value", control(command)}});
    case FileList:
        return fileList(command);
    case FileInformation:
        return fileInformation(command["filePath"].toString());
    case SelfCheck:
        // Rounded up, so that 0.2 s left still reads 1 and 0 means finished.
        return notice(SelfCheck, {{"remainTime", qCeil(m_selfCheckLeft)}});
    default:
        return std::nullopt;
    }
}

Machine::Answer Machine::control(const QJsonObject &command)
{
    // A refused action leaves the state alone and reports no status, so Failed in the reply is its
    // only trace.
    const auto enterIf = [this](bool allowed, State state) {
        if (allowed)
            enter(state);
        return allowed ? Accepted : Failed;
    };

    switch (command["value"].toInt()) {
    case Start: {
        const auto file = m_files.constFind(command["filePath"].toString());
        return file == m_files.constEnd() ? Failed : startOnCommand(file->job);
    }
    case Pause:
        return enterIf(m_state == State::Printing, State::Paused);
    case Resume:
        return enterIf(m_state == State::Paused, State::Printing);
    case Stop:
        return enterIf(hasJob(), State::Stopped);
    case Reprint:
        // m_job outlives its print, so a finished or stopped job can be repeated. Before the first
        // job it is empty, and the answer is Failed.
        return startOnCommand(m_job);
    default:
        return Failed;
    }
}

Machine::Answer Machine::startOnCommand(const std::optional<Printer::Job> &job)
{
    if (!job || admission() == Printer::Admission::Busy)
        return Failed;
    // Asks admission() rather than offerJob(), which would send a LevelFirst notice besides the
    // one in the reply.
    if (admission() == Printer::Admission::NeedsLevelling)
        return LevelFirst;
    begin(*job);
    return Accepted;
}

QString Machine::storeFile(Printer::Storage storage, const Printer::Job &file, qint64 timestamp)
{
    const QString folder = storage == Printer::Storage::Internal ? "/usr/data/local/model/" : "/tmp/udisk/udisk1/";
    m_files.insert(folder + file.name, {storage, file, timestamp});
    return folder + file.name;
}

QJsonObject Machine::fileList(const QJsonObject &command) const
{
    if (m_selfCheckLeft > 0)
        return notice(FileList, {{"fileLists", ""}, {"reply", selfCheckRunning}});

    QVariantList records;
    for (auto file = m_files.begin(); file != m_files.end(); ++file) {
        if (int(file->storage) == command["value"].toInt())
            records += QVariantMap{{"name", file->job.name}, {"path", file.key()}, {"timestamp", file->timestamp}};
    }
    // The W3010 can ask for a part, counted from 1: index 3 with num 2 gives the third and fourth
    // records. Without these fields it gets them all.
    if (m_model == Printer::Model::W3010)
        records = records.mid(command["index"].toInt(1) - 1, command["num"].toInt(records.size()));

    // The list travels as JSON text inside a string, not as a nested array.
    const QString text = QJsonDocument(QJsonArray::fromVariantList(records)).toJson(QJsonDocument::Compact);
    return notice(FileList, {{"fileLists", text}, {"reply", 0}});
}

std::optional<QJsonValue> Machine::fileInformation(const QString &path) const
{
    // An unknown path gets no reply at all.
    const auto file = m_files.constFind(path);
    if (file == m_files.constEnd())
        return std::nullopt;

    const GcodeSummary summary = GcodeSummary::of(file->job.gcode);
    // Temperatures go out in hundredths, so a bed of 60 gives 6000, whereas time and filament stay
    // in seconds and millimetres.
    const QJsonObject information{{"speed", qRound(summary.speed)},
                                  {"filamentUsed", qRound(summary.filament)},
                                  {"filamentUnit", "mm"},
                                  {"panel", qRound(summary.bed * hundredths)},
                                  {"nozzel", qRound(summary.nozzle * hundredths)},
                                  {"leftTime", qRound(summary.seconds)}};
    return notice(FileInformation,
                  {{"gCodeFile", file->job.name}, {"fileName", file->job.name}, {"fileInfo", information}});
}

} // namespace Sandbox
