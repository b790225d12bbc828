/*
 * Simulates a printer's heating, printing and bed levelling as a state machine driven by the
 * seconds passed to advance(). A job goes from begin() through Preheating and Printing to Done,
 * and levelling from LevelHeating through Levelling to Ready; heating ends when nozzle and bed are
 * both hot. Changes of state pass through enter(), which also reports the new status to the
 * listener. The notices are built from the current fields, so a method has to set those before it
 * calls enter().
 */
#include "sandbox/printer/machine.h"

namespace Sandbox {

namespace {

constexpr double levellingNozzleTemperature = 150;
constexpr double levellingBedTemperature = 60;
constexpr double secondsPerLevellingStep = 0.5;

// The count decides when levelling ends: at half a second each, 49 steps take 24.5 s and 50 take
// 25 s.
int levellingSteps(Printer::Model model)
{
    return model == Printer::Model::W3010 ? 49 : 50;
}

bool isFilamentAlert(int code)
{
    return code == 6 || code == 7;
}

} // namespace

void Machine::Heater::advance(double seconds)
{
    const double reach = degreesPerSecond * seconds;
    // Moves towards the target by at most reach and lands on it exactly, which isHot() relies on.
    // From 25 towards 200 at 20 degrees a second, 0.05 s gives 26; a target of 0 cools to room
    // temperature, 25.
    current = qBound(current - reach, qMax(target, roomTemperature), current + reach);
}

Machine::Machine(Printer::Model model, Listener listener)
    : m_model(model)
    , m_listener(std::move(listener))
{
}

void Machine::advance(double seconds)
{
    m_nozzle.advance(seconds);
    m_bed.advance(seconds);
    m_selfCheckLeft = qMax(m_selfCheckLeft - seconds, 0.0);

    // No branch below handles Paused, so the printed time stands still there while the heaters
    // keep their targets.
    const bool isHot = m_nozzle.isHot() && m_bed.isHot();
    if (m_state == State::Preheating && isHot)
        enter(State::Printing);
    else if (m_state == State::LevelHeating && isHot)
        enter(State::Levelling);
    else if (m_state == State::Printing)
        print(seconds);
    else if (m_state == State::Levelling)
        level(seconds);
}

void Machine::print(double seconds)
{
    m_printedSeconds = qMin(m_printedSeconds + seconds, m_summary.seconds);
    if (m_printedSeconds >= m_summary.seconds)
        enter(State::Done);
}

void Machine::level(double seconds)
{
    const int lastStep = levellingSteps(m_model);
    m_levellingSeconds += seconds;
    // One call can cover several steps, and each is reported by itself: 2 s from the start give
    // steps 1 to 4.
    while (m_levellingStep < qMin(int(m_levellingSeconds / secondsPerLevellingStep), lastStep)) {
        ++m_levellingStep;
        reportReadings();
    }
    if (m_levellingStep == lastStep) {
        m_needsLevelling = false;
        enter(State::Ready);
    }
}

void Machine::enter(State state)
{
    m_state = state;
    // Tests the state just set: an idle printer lets its heaters cool, whereas Paused keeps them
    // hot.
    if (isIdle()) {
        m_nozzle.target = 0;
        m_bed.target = 0;
    }
    reportStatus();
}

bool Machine::isIdle() const
{
    return m_state == State::Ready || m_state == State::Stopped || m_state == State::Done;
}

bool Machine::hasJob() const
{
    return m_state == State::Preheating || m_state == State::Printing || m_state == State::Paused;
}

Printer::Admission Machine::admission() const
{
    // Busy comes first, so a printer at work is not said to need levelling.
    if (!isIdle())
        return Printer::Admission::Busy;
    return m_needsLevelling ? Printer::Admission::NeedsLevelling : Printer::Admission::Accepted;
}

Printer::Admission Machine::offerJob() const
{
    const Printer::Admission result = admission();
    // Only this refusal sends a notice; Busy is just returned.
    if (result == Printer::Admission::NeedsLevelling)
        m_listener.noticed(notice(PrintControl, {{"value", LevelFirst}}));
    return result;
}

Printer::Admission Machine::startJob(const Printer::Job &job)
{
    const Printer::Admission result = offerJob();
    if (result == Printer::Admission::Accepted)
        begin(job);
    return result;
}

void Machine::begin(const Printer::Job &job)
{
    // On a reprint the argument refers to the value inside m_job, so m_job must not be reset
    // before this.
    m_job = job;
    m_summary = GcodeSummary::of(job.gcode);
    m_printedSeconds = 0;
    m_nozzle.target = m_summary.nozzle;
    m_bed.target = m_summary.bed;
    m_listener.jobStarted(job);
    enter(State::Preheating);
}

void Machine::controlLevelling(bool start)
{
    if (start && isIdle()) {
        m_levellingSeconds = 0;
        m_levellingStep = 0;
        m_nozzle.target = levellingNozzleTemperature;
        m_bed.target = levellingBedTemperature;
        enter(State::LevelHeating);
    } else if (!start && !isIdle() && !hasJob()) {
        // Breaking off leaves m_needsLevelling as it was; level() clears it only after the last
        // step.
        enter(State::Ready);
    }
}

// The plugin keeps one event for each printer and acts on it until the next comes, so the state follows every alert.
void Machine::raiseFirmwareAlert(int code)
{
    m_listener.noticed(event(FirmwareEvent, code));
    // Code 0 changes no state. During a job 6 and 7 pause and other codes stop; during levelling
    // any code but 0 leads back to Ready.
    if (code == 0 || isIdle())
        reportStatus();
    else if (hasJob())
        enter(isFilamentAlert(code) ? State::Paused : State::Stopped);
    else
        enter(State::Ready);
}

void Machine::raiseCameraAlert(int code)
{
    m_listener.noticed(event(CameraEvent, code));
    reportStatus();
}

void Machine::reportStatus() const
{
    m_listener.noticed(status());
}

void Machine::reportReadings() const
{
    m_listener.noticed(readings());
}

void Machine::reportOnline(bool online) const
{
    // Going offline is one notice with value 0; coming online sends the full status, which begins
    // with the same notice with value 1.
    m_listener.noticed(online ? QJsonValue(status()) : QJsonValue(notice(Online, {{"value", 0}})));
}

QJsonObject Machine::notice(Type type, QJsonObject fields)
{
    fields["commandType"] = type;
    return fields;
}

QJsonObject Machine::event(EventKind kind, int value)
{
    return notice(Event, {{"subType", kind}, {"value", value}});
}

QJsonArray Machine::status() const
{
    QJsonArray notices = readings();
    // Prepended, so that the readings stay at the end: online, state, nozzle, bed, then the rest.
    notices.prepend(event(StateEvent, int(m_state)));
    notices.prepend(notice(Online, {{"value", 1}}));
    return notices;
}

QJsonArray Machine::readings() const
{
    QJsonArray notices{temperature(NozzleTemperature, m_nozzle), temperature(BedTemperature, m_bed)};
    if (m_state == State::LevelHeating || m_state == State::Levelling) {
        // Last, because the plugin drops a levelling step at the next notice.
        notices += notice(AutoLevel, {{"value", m_levellingStep}});
    } else if (m_state != State::Ready) {
        notices += progress();
        notices += notice(Speed, {{"value", qRound(m_summary.speed)}});
    }
    return notices;
}

QJsonObject Machine::temperature(Type type, const Heater &heater) const
{
    // A real sensor never rests, and the plugin's panel counts on that: it does not redraw for a levelling step alone.
    const int flutter = m_state == State::Levelling ? m_levellingStep % 2 : 0;
    // In hundredths of a degree: 25.5 goes out as 2550, and the flutter adds 0.01 at odd steps.
    return notice(type, {{"currentTemp", qRound(heater.current * hundredths) + flutter},
                         {"targetTemp", qRound(heater.target * hundredths)}});
}

QJsonObject Machine::progress() const
{
    constexpr int whole = 100 * hundredths;
    constexpr double ordinarySpeed = 50;
    // The divisor is above zero, because the summary takes only numbers above zero or its default
    // of 600.
    const double share = m_printedSeconds / m_summary.seconds;
    // Progress is in hundredths of a percent and cut off, not rounded: 300 of 600 s give 5000, and
    // 599.99 still give 9999. The saving compares with a speed of 50: 600 s at 250 give 600 * (5 -
    // 1) = 2400 s, and speeds up to 50 give 0.
    return notice(Progress, {{"name", m_job ? m_job->name : QString()},
                             {"progress", int(share * whole)},
                             {"time", qRound(m_printedSeconds)},
                             {"totalTime", qRound(m_summary.seconds)},
                             {"saveTime", qRound(m_summary.seconds * qMax(m_summary.speed / ordinarySpeed - 1, 0.0))},
                             {"filamentUsed", qRound(m_summary.filament)},
                             {"filamentUnit", "mm"}});
}

} // namespace Sandbox
