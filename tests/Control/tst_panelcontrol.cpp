/*
 * Exercises the printer control panel on a PanelRig, which collects the commands, transfers,
 * notices and questions that come out of it. A test changes the printer's fields, announces or
 * reports them or presses buttons, and compares those lists and the buttons then on offer. The
 * rig's answer decides how a question ends, and its meanwhile function runs while a notice or
 * question is open, which is how state changes in the middle of a dialog are tested. Commands are
 * compared as text, so the order of their members counts.
 */
#include "Control/deviceinfowidget.h"

#include "Common/currentpage.h"
#include "Control/printjobcommands.h"
#include "host/progressbar.h"
#include "host/progressdialog.h"
#include "tests/Control/panelrig.h"
#include "tests/support/testing.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

using control::MessageDialog;
using namespace Testing;

using Script = std::function<void(PanelRig &)>;
// Lets a table column hold a function, so that a row can carry the step in which it differs.
Q_DECLARE_METATYPE(Script)

namespace {

const QString startFailed = "Failed to start the print. Try again.";
// The command result by which a printer demands levelling before it prints.
constexpr int levelFirst = 2;

// The action becomes "value": 1 starts, 2 pauses, 3 resumes, 4 stops and 5 prints again. Both
// places are filled by one arg() call, so a "%2" inside a file name would not be replaced.
QString controlCommand(int action, const QString &file = {})
{
    return QString(R"({"commandType":1008,"filePath":"%1","printMode":1,"userId":"u7","userName":"Ada","value":%2})")
        .arg(file, QString::number(action));
}

// Resizing gives a large file without writing its contents. The path is the same each time, so a
// later call replaces the earlier file.
QString fileOfSize(qint64 size)
{
    const QString path = writeFile(QDir::temp().filePath("cube.gcode"), {});
    QFile::resize(path, size);
    return path;
}

int shownProgress(const ProgressDialog *dialog)
{
    return dialog->findChild<ProgressBar *>()->value();
}

void askForLevelling(PanelRig &rig)
{
    rig.printer->printCtrlResult = levelFirst;
    rig.announce();
}

} // namespace

class TestPanelControl : public QObject
{
    Q_OBJECT

private slots:
    void sendsCommands_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<QString>("command");

        QTest::newRow("pause") << 1 << "Pause" << true << controlCommand(2);
        QTest::newRow("resume") << 2 << "Continue" << false << controlCommand(3);
        QTest::newRow("stop") << 1 << "Stop" << true << controlCommand(4);
        QTest::newRow("reprint") << 4 << "Reprint" << true << controlCommand(5);
        // Stopping the levelling uses another command type, 1007 with value 1, and names neither
        // file nor print mode.
        QTest::newRow("stop levelling") << 5 << "Stop" << true
                                        << R"({"commandType":1007,"userId":"u7","userName":"Ada","value":1})";
    }

    void sendsCommands()
    {
        QFETCH(int, state);
        QFETCH(QString, button);
        QFETCH(bool, asks);
        QFETCH(QString, command);
        PanelRig rig;
        rig.printer->printMode = ExternalJob;
        rig.report(mqtt_print_event_e(state));

        // With another printer selected the press must do nothing at all, not even explain itself.
        rig.api->setCurrentDeviceObject(DeviceObjectPtr::create());
        rig.click(button);
        QCOMPARE(rig.notices + rig.questions, QStringList());

        rig.api->setCurrentDeviceObject(rig.printer);
        rig.printer->is_command = false;
        rig.click(button);
        QCOMPARE(rig.notices + rig.questions, QStringList("You don't have printer control permissions."));

        rig.printer->is_command = true;
        if (asks) {
            // A cancelled question must send nothing; the later press with Confirm then accounts
            // for the second question.
            rig.answer = MessageDialog::Cancel;
            rig.click(button);
            rig.answer = MessageDialog::Confirm;
        }
        QCOMPARE(rig.commands, QStringList());

        rig.click(button);
        QCOMPARE(rig.commands, QStringList(command));
        QCOMPARE(rig.questions.size(), asks ? 2 : 0);
    }

    void stopsWhatThePrinterIsDoingWhenTheQuestionIsAnswered()
    {
        PanelRig rig;
        rig.printer->printMode = ExternalJob;
        rig.report(MQTT_PRINT_EVENT_LEVELING);
        // The stop has to fit the state at the moment of the answer. Levelling has given way to
        // printing by then, so 1008 with value 4 is right and the levelling stop would be wrong.
        rig.meanwhile = [&] { rig.report(MQTT_PRINT_EVENT_PRINTING); };
        rig.click("Stop");
        QCOMPARE(rig.commands, QStringList(controlCommand(4)));
    }

    void keepsCommandsThreeSecondsApart()
    {
        PanelRig rig;
        rig.report(MQTT_PRINT_EVENT_PAUSED);
        QElapsedTimer clock;
        clock.start();
        // Keeps pressing until a second command gets through. Whole seconds make the gap look
        // longer than it is: from 0.9 to 3.0 counts as 3 although 2.1 have passed, hence the lower
        // bound below.
        QVERIFY(eventually([&] {
            rig.click("Continue");
            return rig.commands.size() == 2;
        }));
        // The panel counts whole seconds.
        QVERIFY(clock.elapsed() >= 2000);
    }

    void closesAJobOrAChoice()
    {
        PanelRig rig;
        QSignalSpy pages(rig.panel, &DeviceInfoWidget::switchSelectFileSignal);
        rig.printer->printMode = ExternalJob;
        rig.report(MQTT_PRINT_EVENT_PRINTING);
        rig.report(MQTT_PRINT_EVENT_READY);
        rig.click("Finish");
        rig.announce();
        QCOMPARE(rig.buttons(), "");

        rig.chooseLocalFile("cube.gcode");
        QCOMPARE(rig.buttons(), "Cancel Print");
        // Dropping a choice sends nothing to the printer, so it must work without control
        // permission.
        rig.printer->is_command = false;
        rig.click("Cancel");
        QCOMPARE(rig.printer->printMode, NoPrintFile);
        // Finishing the job and cancelling the choice each lead back to the file page.
        QCOMPARE(pages, QList<QVariantList>({{int(ChooseFilePage)}, {int(ChooseFilePage)}}));
        QCOMPARE(rig.commands, QStringList());
    }

    void offersAFileThatIsLoadedAfterAFinishedJob()
    {
        PanelRig rig;
        rig.report(MQTT_PRINT_EVENT_DONE);
        rig.chooseLocalFile("cube.gcode");
        // A late "ready" from the finished job must not take away the file chosen since.
        rig.panel->deviceStatusChanged(MQTT_PRINT_EVENT_READY);
        rig.announce();
        QCOMPARE(rig.buttons(), "Cancel Print");
    }

    void editsTheTemperatures()
    {
        PanelRig rig;
        rig.printer->heatBedTargetTemp = 6050;
        rig.printer->nozzleTargetTemp = 27000;
        const auto *box = rig.panel->findChild<QSpinBox *>();
        const auto *edit = rig.button("Edit temperatures");
        rig.report(MQTT_PRINT_EVENT_PRINTING);

        rig.click("Edit temperatures");
        // Reports that arrive during editing must not close the editor.
        for (const auto state : {MQTT_PRINT_EVENT_PAUSED, MQTT_PRINT_EVENT_PRINTING}) {
            rig.report(state);
            QVERIFY(box->isVisible() && !edit->isVisible());
        }
        rig.click("Keep temperatures");
        QVERIFY(!box->isVisible() && edit->isVisible());

        rig.click("Edit temperatures");
        // The second way to leave without sending, called from outside the panel.
        rig.panel->exitEditingTemperatureSlot();
        QVERIFY(!box->isVisible());

        rig.click("Edit temperatures");
        // A refusal for lack of permission keeps the editor open, so the entered values are not
        // lost.
        rig.printer->is_command = false;
        rig.click("Set temperatures");
        QVERIFY(box->isVisible());
        QCOMPARE(rig.commands, QStringList());

        rig.printer->is_command = true;
        rig.click("Set temperatures");
        QVERIFY(!box->isVisible());
        // The nozzle's 27000 is cut to 26000 and the bed's 6050 becomes 6000; both go out in one
        // message.
        QCOMPARE(rig.commands, QStringList(R"([{"CommandType":1003,"userId":"u7","value":26000},)"
                                           R"({"CommandType":1004,"userId":"u7","value":6000}])"));
    }

    void startsAStoredFile()
    {
        PanelRig rig;
        rig.panel->setSelectedOnlineFile("/tmp/udisk/a.gcode");
        rig.click("Print");
        const QString query =
            R"({"commandType":1010,"filePath":"/tmp/udisk/a.gcode","type":0,"userId":"u7","userName":"Ada"})";
        // The query about the file comes before the command that starts it. The file is already on
        // the printer, so no transfer may begin.
        QCOMPARE(rig.commands, QStringList({query, controlCommand(1, "/tmp/udisk/a.gcode")}));
        QVERIFY(rig.transfers.isEmpty() && !rig.progressDialog());
    }

    void sendsAFileAndWaitsForThePrinter()
    {
        PanelRig rig;
        // Has the model's base name and lies in the same folder, so packing the model there would
        // overwrite it; the last check reads it back.
        const QString usersZip = writeFile(QDir::temp().filePath("cube.zip"), "the user's own");
        // 100 << 20 is 104,857,600 bytes, small enough that the dialog closes with the transfer.
        // The 200 << 20 used further down gets an unpacking estimate.
        const QString cube = fileOfSize(100 << 20);
        rig.chooseLocalFile(cube);
        rig.api->onlinedChanged(false);
        rig.click("Print");
        QCOMPARE(rig.transfers, QStringList());

        rig.api->onlinedChanged(true);
        rig.click("Print");
        QCOMPARE(rig.transfers, QStringList(cube));
        QCOMPARE(rig.progressDialog()->findChild<QLabel *>()->text(), "cube.gcode");
        emit rig.api->setP2PTransferFileProgressValueSignal(100);
        // The end of another printer's transfer must leave the dialog and its 100 percent alone.
        rig.endTransfer("-1", "another printer");
        QCOMPARE(shownProgress(rig.progressDialog()), 100);

        rig.endTransfer("0");
        rig.announce();
        QVERIFY(!rig.progressDialog());
        // Between the transfer and the printer's first report nothing is offered, so the job
        // cannot be started twice.
        QCOMPARE(rig.buttons(), "");
        QCOMPARE(rig.notices + rig.commands, QStringList());
        QCOMPARE(readFile(usersZip), "the user's own");

        rig.report(MQTT_PRINT_EVENT_PRINTING);
        QCOMPARE(rig.buttons(), "Stop Pause");
    }

    void offersTheNextFileAlthoughTheHostMovedOnBeforeTheJobBegan()
    {
        PanelRig rig;
        rig.oneClickPrint("/sliced/a.gcode");
        rig.endTransfer("0");
        // Arrives after the file was sent but before the printer reports the job; the panel must
        // still follow that job to its end and then accept a new file.
        emit rig.api->openNewGCodeSignal();
        rig.report(MQTT_PRINT_EVENT_PRINTING);
        rig.report(MQTT_PRINT_EVENT_DONE);
        rig.report(MQTT_PRINT_EVENT_READY);

        rig.chooseLocalFile("/models/b.gcode");
        QCOMPARE(rig.buttons(), "Cancel Print");
    }

    void takesNoOneClickPrintForAFileOfItsOwn()
    {
        PanelRig rig;
        rig.chooseLocalFile("cube.gcode");
        // The panel holds a local file of its own, so this request must not start it.
        emit rig.api->printCtrlPreviewGCodeSignal();
        QCOMPARE(rig.transfers, QStringList());
    }

    void startsNothingElseDuringATransfer()
    {
        PanelRig rig;
        // Chosen beforehand so that a stray start command would have a file to name.
        rig.panel->setSelectedOnlineFile("/tmp/udisk/old.gcode");
        // Removes what the choice itself sent, leaving just what happens during the transfer.
        rig.commands.clear();
        rig.oneClickPrint("/sliced/a.gcode");

        // Long enough for a start command to be let through.
        QTest::qWait(PrintJob::commandInterval * 1000);
        rig.oneClickPrint("/sliced/a.gcode");
        QCOMPARE(rig.transfers, QStringList("/sliced/a.gcode"));
        QCOMPARE(rig.commands, QStringList());
    }

    void triesItsOwnFileAgainAfterAWhile()
    {
        PanelRig rig;
        rig.oneClickPrint("/sliced/a.gcode");
        rig.endTransfer("-1");
        // The shared transfer file now belongs to another printer; the retry must still send this
        // panel's own file.
        rig.api->setCurrentTransferFile("/for/another/printer.gcode", 0);

        QElapsedTimer clock;
        clock.start();
        // Most presses are refused with a question. The bound of 9 ends the loop if no retry is
        // ever let through.
        while (rig.transfers.size() < 2 && rig.questions.size() < 9)
            rig.click("Print");
        QCOMPARE(rig.transfers, QStringList({"/sliced/a.gcode", "/sliced/a.gcode"}));
        // The retry is let through after five refusals or, on a slow machine, because enough time
        // has passed.
        QVERIFY(rig.questions.count("Frequent requests, please try again later.") == 5 || clock.elapsed() > 3000);
    }

    void lengthensTheWaitWithEachRefusal()
    {
        PrintJob::StartLimit limit;
        QString verdicts;
        // The verdicts fit a wait of 5 that grows by 5 with each refusal: 4 fails against 5, 9
        // against 10, then 15 passes and resets it, so 5 passes. From 0 to 24 five refusals
        // follow, after which even 1 is admitted and 4 fails again.
        for (const int seconds : {4, 9, 15, 5, 0, 9, 14, 19, 24, 1, 4})
            verdicts += limit.admits(seconds) ? 'y' : 'n';
        QCOMPARE(verdicts, "nnyynnnnnyn");
    }

    void reportsAFailedTransfer_data()
    {
        QTest::addColumn<QString>("result");
        QTest::addColumn<Script>("before");
        QTest::addColumn<bool>("told");
        QTest::addColumn<QString>("buttons");

        const Script nothing = [](PanelRig &) {};
        // Losing the connection already closes the dialog, so the failure that follows must not be
        // reported on top.
        const Script loseBroker = [](PanelRig &rig) {
            rig.api->onlinedChanged(false);
            QVERIFY(!rig.progressDialog());
        };
        const Script needLevelWithoutPrompt = [](PanelRig &rig) {
            // A stopped printer gets no levelling question, yet the closed transfer still counts
            // as caused by levelling and is not reported.
            rig.printer->deviceStatus = MQTT_PRINT_EVENT_STOPPED;
            askForLevelling(rig);
        };
        QTest::newRow("failure") << "-1" << nothing << true << "Cancel Print";
        QTest::newRow("closed by the printer") << "-12" << nothing << true << "Cancel Print";
        QTest::newRow("another code") << "-3" << nothing << true << "Cancel Print";
        // QString::toInt() gives 0 for an empty text, which is the code of success, so the
        // conversion's outcome has to be checked too.
        QTest::newRow("no number") << "" << nothing << true << "Cancel Print";
        QTest::newRow("given up before") << "-1" << loseBroker << false << "Cancel Print";
        QTest::newRow("needs levelling") << "-222" << nothing << false << "";
        QTest::newRow("closed for levelling") << "-12" << needLevelWithoutPrompt << false << "";
    }

    void reportsAFailedTransfer()
    {
        QFETCH(QString, result);
        QFETCH(Script, before);
        QFETCH(bool, told);
        PanelRig rig;
        rig.oneClickPrint("/sliced/a.gcode");
        before(rig);
        rig.endTransfer(result);

        QVERIFY(!rig.progressDialog());
        QCOMPARE(rig.notices, told ? QStringList(startFailed) : QStringList());
        QTEST(rig.buttons(), "buttons");
    }

    void closesTheDialogOfAStartThatFailsAtOnce()
    {
        for (const bool duringANotice : {false, true}) {
            PanelRig rig;
            // Fails the transfer inside the very signal that starts it, before the panel has
            // returned from its own start.
            connect(rig.api.data(), &LoginApi::printCtrlLoaclComputerGcodeSignal, [&](const QString &sn) {
                emit rig.api->closeP2PTransferFileProgress(sn, "-1");
                // Delivers queued events at this point, as the event loop of an open notice would.
                if (duringANotice)
                    QCoreApplication::sendPostedEvents();
            });
            rig.oneClickPrint("/sliced/a.gcode");
            // Anything still queued, such as a late opening of the dialog, happens now and not
            // after the checks.
            QCoreApplication::sendPostedEvents();
            QVERIFY(!rig.progressDialog());
            QCOMPARE(rig.notices, QStringList(startFailed));
            QCOMPARE(rig.buttons(), "Cancel Print");
        }
    }

    void leavesAWayOnWhenAStartFailsAfterAFinishedJob()
    {
        for (const bool local : {true, false}) {
            PanelRig rig;
            rig.report(MQTT_PRINT_EVENT_DONE);
            // Takes the finished job's buttons away, so a failed start has to bring some back or
            // the user would be stuck.
            rig.click("Finish");
            if (local) {
                rig.chooseLocalFile("/models/a.gcode");
                rig.click("Print");
            } else {
                rig.oneClickPrint("/sliced/a.gcode");
            }
            rig.endTransfer("-1");
            rig.announce();
            // A chosen local file can still be cancelled, while a failed one-click start falls
            // back to the finished job's choices.
            QCOMPARE(rig.buttons(), local ? "Cancel Print" : "Reprint Finish");
        }
    }

    void offersLevellingOncePerStart_data()
    {
        QTest::addColumn<bool>("transfer");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("commands");

        const QStringList level(R"({"commandType":1007,"value":0})");
        QTest::newRow("transfer, level") << true << int(MessageDialog::Confirm) << level;
        QTest::newRow("transfer, cancel") << true << int(MessageDialog::Cancel) << QStringList();
        QTest::newRow("stored file, level") << false << int(MessageDialog::Confirm) << level;
    }

    void offersLevellingOncePerStart()
    {
        QFETCH(bool, transfer);
        QFETCH(int, answer);
        PanelRig rig;
        rig.answer = answer;
        QSignalSpy holds(rig.api.data(), &LoginApi::isNeedLevelSignal);
        QSignalSpy stops(rig.api.data(), &LoginApi::exitThransferThread);
        if (transfer) {
            rig.oneClickPrint("/sliced/a.gcode");
        } else {
            rig.panel->setSelectedOnlineFile("/tmp/udisk/a.gcode");
            rig.click("Print");
        }
        // Drops what the start itself sent, so that only levelling commands are compared.
        rig.commands.clear();

        // From 50 on the levelling counts as far enough and no question is asked; 49, used below,
        // is the last value that asks.
        rig.printer->autoLevelProgress = 50;
        askForLevelling(rig);
        QCOMPARE(rig.questions, QStringList());

        rig.printer->autoLevelProgress = 49;
        rig.printer->nozzleCurrentTemp = 2500;
        // While the question is open the hold must already be announced and the progress dialog
        // closed.
        rig.meanwhile = [&] { QVERIFY(holds.size() == 1 && !rig.progressDialog()); };
        askForLevelling(rig);
        // The demand is used up once handled, so the next announcement does not repeat it.
        QCOMPARE(rig.printer->printCtrlResult, 0);
        // A second demand within the same start must not ask again, and the failed end after it
        // must not be reported.
        askForLevelling(rig);
        rig.endTransfer("-1");

        QCOMPARE(rig.questions.size(), 1);
        QCOMPARE(rig.notices, QStringList());
        QTEST(rig.commands, "commands");
        QCOMPARE(holds, QList<QVariantList>({{"SN1", true}, {"SN1", false}}));
        // Only a start with a transfer has one to stop.
        QCOMPARE(stops, transfer ? QList<QVariantList>({{0}}) : QList<QVariantList>());
        QCOMPARE(rig.buttons(), "Cancel Print");
    }

    void estimatesTheUnpackingOfALargeFile_data()
    {
        QTest::addColumn<Script>("end");
        QTest::newRow("printer starts") << Script([](PanelRig &rig) { rig.report(MQTT_PRINT_EVENT_PREHEATING); });
        QTest::newRow("printer rejects it")
            << Script([](PanelRig &rig) { rig.printer->marlinAlert = MQTT_MARLIN_ALERT_GCODE_PROCESS; });
        // Each of the three rows ends the estimate by a different route, since no unpacking report
        // comes from the printer.
        QTest::newRow("printer goes offline") << Script([](PanelRig &rig) { rig.printer->onlined = false; });
    }

    void estimatesTheUnpackingOfALargeFile()
    {
        QFETCH(Script, end);
        PanelRig rig;
        rig.oneClickPrint(fileOfSize(200 << 20));
        rig.endTransfer("0");
        rig.announce();
        const ProgressDialog *dialog = rig.progressDialog();
        QVERIFY(dialog);

        const auto after = [&](int ticks) {
            // Calls the timer's slot directly, so hundreds of steps need no waiting.
            while (ticks-- > 0)
                rig.panel->unzipProgressUpdateSlot();
            return shownProgress(dialog);
        };
        QCOMPARE(after(200), 50);
        // Without further calls the value has to rise by itself, which proves that the panel's own
        // timer is running.
        QVERIFY(eventually([&] { return shownProgress(dialog) > 50; }));
        // At the rate of 200 steps for 50 percent, 600 would give 150; the estimate has to stop at
        // 99 until the printer's state settles it.
        QCOMPARE(after(400), 99);

        end(rig);
        rig.announce();
        QVERIFY(!rig.progressDialog());
    }

    void canBeDeletedWithinAnyNoticeOrQuestion_data()
    {
        QTest::addColumn<Script>("provoke");
        const auto row = [](const char *name, const Script &provoke) { QTest::newRow(name) << provoke; };

        // Rows that only set a field rely on the announcement in the test function to bring up the
        // notice.
        row("firmware alert", [](PanelRig &rig) { rig.printer->marlinAlert = MQTT_MARLIN_ALERT_POWER_OFF; });
        row("camera alert", [](PanelRig &rig) { rig.printer->aiAlert = MQTT_AI_ALERT_WARNING_1; });
        row("failed command", [](PanelRig &rig) { rig.printer->printCtrlResult = 1; });
        row("excessive targets", [](PanelRig &rig) {
            // Both targets are excessive at once, and still just one notice may appear.
            rig.printer->nozzleTargetTemp = rig.printer->heatBedTargetTemp = 30000;
            rig.report(MQTT_PRINT_EVENT_PRINTING);
        });
        row("stop", [](PanelRig &rig) { rig.click("Stop"); });
        row("pause", [](PanelRig &rig) { rig.click("Pause"); });
        row("reprint", [](PanelRig &rig) { rig.click("Reprint"); });
        row("no permission", [](PanelRig &rig) {
            rig.printer->is_command = false;
            rig.click("Finish");
        });
        row("need-level", [](PanelRig &rig) {
            rig.oneClickPrint("/sliced/a.gcode");
            askForLevelling(rig);
        });
        row("failed transfer", [](PanelRig &rig) {
            rig.oneClickPrint("/sliced/a.gcode");
            rig.endTransfer("-1");
        });
        row("frequent requests", [](PanelRig &rig) {
            // The result -222 ends a transfer without a notice, so the first message is the
            // refusal of a repeated start. The loop stops once that message has deleted the panel.
            for (int tries = 0; rig.panel && tries < 3; ++tries) {
                rig.oneClickPrint("/sliced/a.gcode");
                rig.endTransfer("-222");
            }
        });
    }

    void canBeDeletedWithinAnyNoticeOrQuestion()
    {
        QFETCH(Script, provoke);
        PanelRig rig;
        // Deletes the panel while its own notice or question is open, so the code after the dialog
        // must not touch the panel again.
        rig.meanwhile = [&] { delete rig.panel; };
        provoke(rig);
        rig.announce();

        QVERIFY(!rig.panel);
        QCOMPARE((rig.notices + rig.questions).size(), 1);
        // The question may be answered with yes, but a deleted panel must not send the command.
        QCOMPARE(rig.commands, QStringList());
    }
};

TV_TEST_MAIN(TestPanelControl)
#include "tst_panelcontrol.moc"
