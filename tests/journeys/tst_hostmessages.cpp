/*
 * Checks the messages between the host and the plugin, with the slicer in the part of the host.
 * Every test makes its own Journey in one shared World, sends messages as a window of the host and
 * reads the recorded replies, the log or the dialogs that open. One check outlasts the tests: a
 * routine at the application's end compares how many controllers were created and destroyed.
 */
#include "host/tolvuplugin.h"
#include "tests/journeys/journey.h"

using namespace Sandbox;
using namespace Testing;
using namespace TvConst;

namespace {

void checkThatEveryControllerHasEnded()
{
    const QString log = logText();
    // The constructor and the destructor each leave a line in the log. The tilde keeps the two
    // searches apart, so equal counts mean that each controller was destroyed. No test is running
    // any more at this point, so qFatal() has to make the failure visible.
    if (log.count("< Function ~QNetworkObject") != log.count("< Function QNetworkObject"))
        qFatal("A controller has outlived the application.");
}

} // namespace

class TestHostMessages : public QObject
{
    Q_OBJECT

    World m_world;

private slots:
    void initTestCase()
    {
        World::Plan plan;
        plan.printers = {{"Workshop"}};
        QVERIFY(m_world.start(plan));
        // These routines run last in, first out, so this one comes after the plugin's.
        qAddPostRoutine(checkThatEveryControllerHasEnded);
    }

    void thePluginIntroducesItselfAndHandsOverItsWindow()
    {
        Journey journey(m_world);
        QVERIFY(journey.start());
        const auto *plugin = qobject_cast<TolvuPlugin *>(journey.slicer.plugin());
        QCOMPARE(plugin->pluginName(), "RudIziduvi");
        QVERIFY(plugin->getMLVersion() == std::pair(std::string("V0.3.x_2022a"), false));
        // Both the class name and the interface id have to lead to the same object, because a host
        // may ask for the plugin by either.
        QCOMPARE(journey.slicer.plugin()->qt_metacast("TolvuPlugin"), plugin);
        QCOMPARE(journey.slicer.plugin()->qt_metacast("Tolvu.TolvuPlugin/1.0"), plugin);

        const QList<PluginMessageData> messages = journey.slicer.received("NetworkMainwindowWid");
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().from + ' ' + messages.first().dest, "RudIziduvi TvMainWindow");
        // The number in the map is 0. The window itself travels as the message's object.
        QCOMPARE(messages.first().map, QVariantMap({{"NetworkMainwindowWid", 0}}));
        QVERIFY(messages.first().object->inherits("MainWindow"));
    }

    void onlyWellAddressedMessagesAreServed()
    {
        Journey journey(m_world);
        QVERIFY(journey.start());
        // Old records are cleared first, so an answer can only belong to this message. It also
        // needs an id of its own: a record with the id of the question does not count as an
        // answer.
        const auto isAnswered = [&](const QString &from, const QString &dest, const QString &msg) {
            PluginMessageData message;
            message.from = from;
            message.dest = dest;
            message.msg = msg;
            journey.slicer.clearRecords();
            journey.slicer.send(message);
            const QList<PluginMessageData> answers = journey.slicer.received("getLoggingStatus");
            return !answers.isEmpty() && answers.first().uuid != message.uuid;
        };
        // The first message is well formed, and each of the others differs from it in one field:
        // the sender, the receiver, then the capital G in the name.
        QVERIFY(isAnswered("FdmGcodeParser", "RudIziduvi", "getLoggingStatus"));
        QVERIFY(!isAnswered("TvMainWindow", "RudIziduvi", "getLoggingStatus"));
        QVERIFY(!isAnswered("FdmGcodeParser", "fdmSend2All", "getLoggingStatus"));
        QVERIFY(!isAnswered("FdmGcodeParser", "RudIziduvi", "GetLoggingStatus"));
    }

    void remembersTheLastChoiceAboutUpdates()
    {
        Journey journey(m_world);
        QVERIFY(journey.start());
        const auto isRemembered = [&](const QVariantMap &choice, const QString &logged) {
            journey.slicer.sendFromMainWindow("AutoUpdate", choice);
            journey.slicer.sendFromMainWindow("CancelAutoCheckServerVersion");
            // The line break at the end makes the whole rest of the line count, so "check:1" would
            // not be found in "check:10".
            return logText().contains("CancelAutoCheckServerVersion, version: " + logged + '\n');
        };
        QVERIFY(isRemembered({{"KestrafabVersion", "V7"}, {"UpdateDo", 1}}, "V7 ,check:1"));
        // Without a version the earlier V7 must not linger, and an UpdateDo of 2 is logged as 0.
        QVERIFY(isRemembered({{"UpdateDo", 2}}, " ,check:0"));
    }

    void anAutomaticDownloadIsReportedOnlyIfItStartedAndSucceeded()
    {
        Journey journey(m_world);
        QVERIFY(journey.start());
        // The pairs are a download that did not start, one that started and failed, and one that
        // did both. Only the last may be reported.
        for (const auto &[start, success] : {std::pair(0, 1), {1, -1}, {1, 1}}) {
            // The slot is called by its name, so the argument types must match its signature
            // exactly. Otherwise invokeMethod() returns false and the test fails here.
            QVERIFY(QMetaObject::invokeMethod(journey.slicer.plugin(), "autoUpdateCmdFeedbackSlot", Q_ARG(qlonglong, 0),
                                              Q_ARG(QString, "V2"), Q_ARG(int, start), Q_ARG(QString, "/installer"),
                                              Q_ARG(int, success)));
        }

        const QList<PluginMessageData> reports = journey.slicer.received("AutoUpdate");
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports.first().map, QVariantMap({{"KestrafabVersion", "V2"}, {"KestrafabUpdateExe", "/installer"}}));
    }

    void whatNeedsAnAccountAsksForTheSignIn()
    {
        Journey journey(m_world);
        QVERIFY(journey.start());
        // Closes the dialog it finds, so that the next check cannot be satisfied by an old one.
        const auto askedToSignIn = [&] {
            QWidget *dialog = User::find("LogInWidget");
            return dialog && dialog->close();
        };
        QApplication::setActiveWindow(&journey.slicer);
        journey.slicer.sendFromPreview(Msg::A_KEY_PRINT, {{Param::MAX_PRINT_SPEED, 250}});
        // A print request without a file path must not ask for the sign-in. The same request with
        // a path does.
        QVERIFY(!askedToSignIn());
        journey.slicer.sendFromPreview(Msg::A_KEY_PRINT, {{Param::A_KEY_PRINT_FILE_PATH, journey.slicer.gcodeFile()}});
        QVERIFY(askedToSignIn());
        QApplication::setActiveWindow(&journey.slicer);
        journey.slicer.sendFromMainWindow(Msg::LOG_UPLOAD);
        QVERIFY(askedToSignIn());

        // The host hears of the sign-in without asking, and the print is not taken up again.
        journey.slicer.clearRecords();
        QVERIFY(journey.signIn());
        QCOMPARE(journey.slicer.received(Msg::GET_LOGGING_STATUS).size(), 1);
        QCOMPARE(journey.slicer.received(Msg::GET_LOGGING_STATUS).first().map[Param::LOGGING_STATUS], true);
        QVERIFY(!User::find("ChooseDevice"));
    }

    // Last, because its check comes with the end of the application.
    void aHostMayExitWithoutAnotherTurnOfItsEventLoop()
    {
        Journey journey(m_world);
        QVERIFY(journey.start());
        // Deletes the plugin directly and then discards all pending deferred deletions, as if the
        // event loop never ran again. A controller left to deleteLater() would survive this, and
        // the routine set up in initTestCase() would report it.
        delete journey.slicer.plugin();
        QCoreApplication::removePostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TV_TEST_MAIN(TestHostMessages)
#include "tst_hostmessages.moc"
