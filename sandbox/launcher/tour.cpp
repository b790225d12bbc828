/*
 * Takes the steps of the tour in a fixed order, prints the outcome of each and stops at the first
 * that fails. Later steps build on what earlier ones leave behind, such as a signed-in account or
 * a running job, so their order matters. Dialogs are dealt with by actions that are queued through
 * inNext() before the click that opens them, and a count of unfinished actions ties their outcome
 * to that of the step.
 */
#include "sandbox/launcher/tour.h"

#include "host/messagedialog.h"
#include "sandbox/slicer/slicer.h"

#include <QTest>
#include <QTextStream>

namespace Sandbox {

namespace {

constexpr char failurePicture[] = "failure.png";

} // namespace

Tour::Tour(World &world, Slicer &slicer, const QString &screenshotFolder)
    : m_world(world)
    , m_slicer(slicer)
    , m_user(slicer)
    , m_folder(screenshotFolder)
{
    // The system's own file dialog has no widgets to work.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // A picture left by an earlier run in the same folder would suggest that this one had failed.
    QFile::remove(m_folder.filePath(failurePicture));
}

bool Tour::run()
{
    struct Step
    {
        const char *description;
        bool (Tour::*take)();
    };
    constexpr Step steps[] = {
        {"Open the slicer, with the plugin in its Network tab", &Tour::openSlicer},
        {"Choose a region", &Tour::chooseRegion},
        {"Mistype the password until a captcha is asked for", &Tour::mistypePassword},
        {"Answer the captcha and sign in", &Tour::signIn},
        {"Visit the printers, one of them offline", &Tour::visitPrinters},
        {"Send the sample to a printer with one click", &Tour::sendSample},
        {"Watch it heat and print", &Tour::watchJob},
        {"Change the nozzle's temperature", &Tour::changeTemperature},
        {"Pause and resume", &Tour::pauseJob},
        {"Run out of filament, and carry on", &Tour::runOutOfFilament},
        {"Print until the printer is done", &Tour::finishJob},
        {"Preview a file from the computer", &Tour::previewLocalFile},
        {"Pick a file stored on another printer", &Tour::pickStoredFile},
        {"Level that printer's bed, as it advises", &Tour::levelBed},
        {"Download an update", &Tour::downloadUpdate},
        {"Upload the log", &Tour::uploadLog},
        {"Look at the account and sign out", &Tour::signOut},
    };

    QTextStream out(stdout);
    for (const Step &step : steps) {
        out << step.description << " ... " << Qt::flush;
        // The count is looked at only once the step itself has succeeded, and with patience, as a
        // dialog's action may end later than the click that led to it. A dialog that never came
        // keeps the count above zero and fails the step.
        const bool happened = (this->*step.take)() && eventually([this] { return m_unfinishedDialogs == 0; });
        out << (happened ? "ok" : "FAILED") << Qt::endl;
        if (!happened) {
            if (save(failurePicture))
                out << m_folder.filePath(failurePicture) << " shows where it stopped." << Qt::endl;
            return false;
        }
    }
    out << m_shots << " screenshots are in " << m_folder.path() << Qt::endl;
    return true;
}

bool Tour::shoot(const QString &name)
{
    // Layouts catch up with a change in the event loop.
    constexpr int settlingTime = 50;
    QTest::qWait(settlingTime);

    // The number keeps the pictures in the order of the tour: the first is "01-prepare.png".
    return save(QString::asprintf("%02d-", ++m_shots) + name + ".png");
}

bool Tour::save(const QString &fileName) const
{
    return m_folder.mkpath(".") && m_user.screenshot().save(m_folder.filePath(fileName));
}

void Tour::shootAndAnswer(const QString &name, const QString &button)
{
    // The picture has to come first, since the button dismisses the dialog.
    inNext(control::MessageDialog::staticMetaObject.className(), [=] { return shoot(name) && m_user.click(button); });
}

void Tour::inNext(const QByteArray &className, const std::function<bool()> &action)
{
    // Counted now rather than when the dialog appears, so that one that never does is noticed too.
    ++m_unfinishedDialogs;
    // The pointer is null by the end if the action got the dialog deleted. After a failed action a
    // dialog that is still there is closed, so that it does not hold up the code that opened it,
    // while the count stays raised for run() to find.
    m_user.whenShown(className, [this, action](const QPointer<QWidget> &dialog) {
        if (action())
            --m_unfinishedDialogs;
        else if (dialog)
            dialog->close();
    });
}

} // namespace Sandbox
