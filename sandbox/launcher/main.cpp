/*
 * Brings up a World of peers and a slicer window, then either lets a Tour work the slicer or
 * leaves it to a person. The display is checked first, because Qt picks its platform when the
 * QApplication is built. The world is started and furnished before the slicer loads its plugin,
 * and being declared earlier it also outlives the slicer. A world, plugin or tour that fails ends
 * the process with EXIT_FAILURE.
 */
#include "sandbox/base/privatehome.h"
#include "sandbox/launcher/tour.h"
#include "sandbox/slicer/slicer.h"
#include "sandbox/slicer/toolpath.h"
#include "sandbox/world.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QLoggingCategory>
#include <QScreen>
#include <QTextStream>
#include <QTimer>

#include <atomic>
#include <csignal>

using namespace Sandbox;

namespace {

// The sample takes a minute to print, rather than several.
constexpr double timeScale = 8;
constexpr double shareOfScreen = 0.95;

// Written by the signal handler, which may do little more than set an atomic, and read by the
// timer in quitOnInterrupt().
std::atomic_bool interrupted = false;

bool hasDisplay()
{
#ifdef Q_OS_MACOS
    return true;
#else
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#endif
}

// Ending through the event loop lets the destructors remove the run's folders.
void quitOnInterrupt()
{
    for (const int number : {SIGINT, SIGTERM})
        std::signal(number, [](int) { interrupted = true; });

    // The handler may not call into Qt, so the event loop looks at the flag five times a second
    // and quits from there.
    auto *poll = new QTimer(QCoreApplication::instance());
    QObject::connect(poll, &QTimer::timeout, [] {
        if (interrupted)
            QCoreApplication::quit();
    });
    poll->start(std::chrono::milliseconds(200));
}

// The offscreen platform complains whenever a window is shown, which would bury the tour's own lines.
void dropOffscreenComplaints()
{
    // A static needs no capture, and only a lambda without captures converts to the plain function
    // pointer that Qt wants. Other messages go on to the handler that was there before.
    static const QtMessageHandler print =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (!message.startsWith("This plugin does not support"))
                print(type, context, message);
        });
}

void furnish(World &world)
{
    const QByteArray gcode = sampleGcode(40);
    QDateTime stored = QDateTime::currentDateTime();
    // The time runs on from one printer to the next, so the eight internal files are 100,000 to
    // 800,000 seconds old, about 28 hours to 9 days. Tour::pickStoredFile() looks for "cable
    // clip.gcode" and "gear.gcode" by name, so renaming them here means a change there.
    for (int printer : {0, 1}) {
        for (const char *name : {"pen cup.gcode", "bracket [v2].gcode", "cable clip.gcode", "planter.gcode"}) {
            stored = stored.addSecs(-100'000);
            world.printer(printer).storeFile(Printer::Storage::Internal, name, gcode, stored.toSecsSinceEpoch());
        }
        world.printer(printer).storeFile(Printer::Storage::Usb, "gear.gcode", gcode, stored.toSecsSinceEpoch());
    }

    constexpr int installerSize = 24 * 1024 * 1024;
    world.cloud().offerUpdate({"1.1.0", QByteArray(installerSize, '\0'), "Smoother first layers."});
}

} // namespace

int main(int argc, char *argv[])
{
    // Declared first and so destroyed last, after the slicer, the world and the application.
    const PrivateHome home;
    const bool headless = !hasDisplay();
    if (headless) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        dropOffscreenComplaints();
    }

    QApplication application(argc, argv);
    QApplication::setOrganizationName("Sandbox");

    const QCommandLineOption unattended("unattended", "Work the slicer automatically, as is done without a display.");
    const QCommandLineOption screenshots("screenshots", "Where an unattended run saves its pictures.", "folder",
                                         "screenshots");
    const QCommandLineOption verbose("verbose", "Show the plugin's debug output.");
    QCommandLineParser parser;
    parser.setApplicationDescription("A slicer with the plugin in it, among a cloud and printers on loopback.");
    parser.addHelpOption();
    parser.addOptions({unattended, screenshots, verbose});
    // On --help or an unknown option this ends the process itself, before a world has been
    // started.
    parser.process(application);
    if (!parser.isSet(verbose))
        QLoggingCategory::setFilterRules("default.debug=false");

    World world;
    World::Plan plan;
    plan.timeScale = timeScale;
    if (!world.start(plan))
        return EXIT_FAILURE;
    furnish(world);
    QTextStream(stdout) << "Press Account, choose any region, and sign in as\n"
                        << "  e-mail:   " << world.account().email << "\n"
                        << "  password: " << world.account().password << "\n";

    Slicer slicer;
    // Each side is limited by itself: with 1366x768 available the bound is 1298x730, so a window
    // of 1000x800 becomes 1000x730.
    if (!headless)
        slicer.resize(slicer.size().boundedTo(slicer.screen()->availableSize() * shareOfScreen));
    slicer.show();
    if (!slicer.loadPlugin())
        return EXIT_FAILURE;

    if (headless || parser.isSet(unattended))
        return Tour(world, slicer, parser.value(screenshots)).run() ? EXIT_SUCCESS : EXIT_FAILURE;
    quitOnInterrupt();
    return QApplication::exec();
}
