/*
 * Carries out the printing steps: a job is sent to Workshop, watched, adjusted, interrupted and
 * finished, a local file is previewed, and a stored file is printed on Studio once its bed is
 * level. The steps steer the printers' time, halting it where a screen must keep still and
 * hurrying it where only the outcome counts. Many look both at the slicer's text and at the
 * printer's own state, so a panel that merely claims success does not pass.
 */
#include "sandbox/launcher/tour.h"

#include "sandbox/slicer/slicer.h"
#include "sandbox/world.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

namespace Sandbox {

namespace {

using State = Printer::State;

/// The first two printers of the World's default plan.
enum { Workshop, Studio };

// Scales for setTimeScale(). At 0 a job stands still, and 100 is 12.5 times the 8 that the
// launcher starts with.
constexpr double halted = 0;
constexpr double hurried = 100;

constexpr int filamentAlert = 6;
constexpr int newNozzleTarget = 220;

/// The panel drops a command that comes sooner than this after the last, in milliseconds.
constexpr int commandInterval = 3100;

bool reaches(const Printer &printer, State state)
{
    return eventually([&] { return printer.state() == state; });
}

// A file that cannot be read gives the same empty array as an empty one.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The first on show, which is the nozzle's.
QSpinBox *nozzleSpinBox(const Slicer &slicer)
{
    for (QSpinBox *box : slicer.networkWindow()->findChildren<QSpinBox *>()) {
        if (box->isVisible())
            return box;
    }
    return nullptr;
}

} // namespace

bool Tour::sendSample()
{
    Printer &printer = m_world.printer(Workshop);
    FileReceiver &receiver = printer.receiver();
    // With the end frame held, all the data has been sent but the job cannot start, which leaves
    // the transfer on show for its picture. It must be set before the transfer begins.
    receiver.setFault(FileReceiver::endFrame, FileReceiver::Fault::Hold);

    m_slicer.showTab(Slicer::PrepareTab);
    // The first "Print" opens the chooser and the second, with Workshop picked, starts the
    // transfer.
    if (!m_user.click("Print") || !User::sees("My Printer") || !m_user.pickRow("Workshop") || !shoot("chooser")
        || !m_user.click("Print") || !eventually([&] { return receiver.isHolding(); }) || !shoot("transfer"))
        return false;

    // The held frame is now looked at again and taken. Comparing the started job with the slicer's
    // file then covers the whole way, unzipping included.
    receiver.clearFaults();
    return eventually([&] { return !printer.startedJobs().isEmpty(); })
           && printer.startedJobs().first().gcode == contentOf(m_slicer.gcodeFile());
}

bool Tour::watchJob()
{
    // Long enough for there to be some progress to show.
    constexpr int watchingTime = 5000;

    Printer &printer = m_world.printer(Workshop);
    if (!reaches(printer, State::Printing) || !User::sees("Printing..."))
        return false;
    // This wait keeps the event loop running, so the panel goes on updating. The halt that follows
    // it lasts until finishJob().
    QTest::qWait(watchingTime);

    // So that the job outlasts the next steps, however slow the computer is.
    printer.setTimeScale(halted);
    return User::sees("vase") && shoot("printing");
}

bool Tour::changeTemperature()
{
    // The box is recognised by being visible, so the editor has to be opened before the search.
    QSpinBox *box = m_user.click("Edit temperatures") ? nozzleSpinBox(m_slicer) : nullptr;
    if (!box)
        return false;

    // Typed digits replace what is selected; without this they would be inserted into the old
    // number.
    box->selectAll();
    QTest::keyClicks(box, QString::number(newNozzleTarget));
    return shoot("temperatures") && m_user.click("Set temperatures")
           && User::sees(QString("/%1°C").arg(newNozzleTarget));
}

bool Tour::pauseJob()
{
    // Queued before "Pause" is clicked, as the question has to be confirmed before the printer
    // pauses. The step ends with the job printing again, which the next one counts on.
    shootAndAnswer("pause-question", "Confirm");
    return m_user.click("Pause") && reaches(m_world.printer(Workshop), State::Paused) && User::sees("Paused")
           && shoot("paused") && resume();
}

bool Tour::runOutOfFilament()
{
    shootAndAnswer("alert", "Close");
    // Raised by the printer and not by a click, so the answer to its dialog is queued first.
    m_world.printer(Workshop).raiseFirmwareAlert(filamentAlert);
    return m_user.readsMessage("Filament transfer interrupted") && resume();
}

bool Tour::resume()
{
    // "Continue" may follow closely on another command, such as the pause, and the panel would
    // then drop it. Waiting the full interval covers even a command sent just before.
    QTest::qWait(commandInterval);
    return m_user.click("Continue") && reaches(m_world.printer(Workshop), State::Printing) && User::sees("Printing...");
}

bool Tour::finishJob()
{
    Printer &printer = m_world.printer(Workshop);
    // Ends the halt that watchJob() began.
    printer.setTimeScale(hurried);
    return reaches(printer, State::Done) && User::sees("Finished") && shoot("done") && m_user.click("Finish")
           && User::sees("Choose a file to start printing.");
}

bool Tour::previewLocalFile()
{
    inNext("QFileDialog", [this] {
        // This is Qt's own dialog, thanks to the attribute set in the constructor of Tour, so it
        // has widgets to find. The folder is set first because the name typed after it has no
        // path.
        auto *dialog = qobject_cast<QFileDialog *>(User::find("QFileDialog"));
        const QFileInfo sample(m_slicer.gcodeFile());
        dialog->setDirectory(sample.dir());
        dialog->findChild<QLineEdit *>("fileNameEdit")->setText(sample.fileName());
        return shoot("open-file") && m_user.click("&Open");
    });
    return m_user.click("My Computer") && User::find("Sandbox::Preview") && User::sees("vase.gcode") && shoot("preview")
           && m_user.click("Cancel");
}

bool Tour::pickStoredFile()
{
    // The pick under "Cloud" is there for the picture; the one from "Device USB" is what gets
    // used. The picker must be gone before the name is looked for, since its list contains
    // "gear.gcode" too.
    return m_user.pickRow("Studio") && m_user.click("Cloud") && m_user.pickRow("cable clip.gcode") && shoot("picker")
           && m_user.click("Device USB") && m_user.pickRow("gear.gcode") && m_user.click("Print")
           && eventually([] { return !User::find("OnlinePathWidgt"); }) && User::sees("gear.gcode")
           && shoot("stored-file");
}

bool Tour::levelBed()
{
    Printer &printer = m_world.printer(Studio);
    // Set before "Print" is clicked, so that the printer advises levelling instead of starting.
    // Halted time then keeps the levelling screen in place for its picture.
    printer.setNeedsLevelling(true);
    printer.setTimeScale(halted);
    shootAndAnswer("level-question", "Auto-Level");
    if (!m_user.click("Print") || !User::sees("Leveling") || !shoot("levelling"))
        return false;

    // Levelling can now run to its end, and the printer itself has to report that it no longer
    // needs it.
    printer.setTimeScale(hurried);
    return eventually([&] { return !printer.needsLevelling(); }) && User::sees("Click to create some stuff");
}

} // namespace Sandbox
