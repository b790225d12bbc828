/*
 * Drives a DeviceInfoWidget through PanelRig and checks what it shows for a given printer: status
 * line, buttons, six values, progress bar and notices. A test changes fields of rig.printer,
 * passes them on with report() or announce(), and reads the panel back through the rig. Tests that
 * need a panel build their own rig, so no widget state leaks between them. Order matters within a
 * test, because the panel's answer depends on earlier states: ready after printing and ready after
 * a pause give different buttons.
 */
#include "Control/deviceinfowidget.h"

#include "host/progressbar.h"
#include "tests/Control/panelrig.h"
#include "tests/support/widgets.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr auto ready = MQTT_PRINT_EVENT_READY;
constexpr auto printing = MQTT_PRINT_EVENT_PRINTING;
constexpr auto paused = MQTT_PRINT_EVENT_PAUSED;
constexpr auto stopped = MQTT_PRINT_EVENT_STOPPED;
constexpr auto done = MQTT_PRINT_EVENT_DONE;
constexpr auto levelling = MQTT_PRINT_EVENT_LEVELING;
constexpr auto levelHeating = MQTT_PRINT_EVENT_LEVEL_HEATING;
constexpr auto preheating = MQTT_PRINT_EVENT_PREHEATING;

// Also marks the end of levelling: countsLevellingSteps() derives its other expectations from
// whether a row expects this text.
const QString idleText = "Click to create some stuff";

// The values differ so that a label reveals which field it came from: two file names, and three
// times of 3661 (1h1mins), 600 (10mins) and 59 seconds. Temperatures and progress are in
// hundredths, and some end in 99 to expose rounding: 20599 must show as 205°C and 5099 as 50. This
// also sets printMode, so a test that wants another mode must set it afterwards.
void giveJob(DeviceObject &printer)
{
    printer.printMode = ExternalJob;
    printer.printFile = "boat.gcode";
    printer.fileName = "stored.gcode";
    printer.progress = 5099;
    printer.time = 3661;
    printer.saveTime = 600;
    printer.leftTime = 59;
    printer.speed = 125;
    printer.nozzleCurrentTemp = 20599;
    printer.nozzleTargetTemp = 21000;
    printer.heatBedCurrentTemp = 5900;
    printer.heatBedTargetTemp = 6000;
    printer.filamentUsed = 1520;
}

// Installed on qApp, it sees events for all widgets. Returning false passes each event on to its
// receiver, so counting changes nothing.
struct RedrawCounter : QObject
{
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::LayoutRequest || event->type() == QEvent::UpdateRequest;
        return false;
    }
    int count = 0;
};

} // namespace

class TestPanelDisplay : public QObject
{
    Q_OBJECT

private slots:
    void writesTimes()
    {
        // Smaller units are cut off, not rounded: 119 seconds is 1mins and 3599 is still 59mins.
        // Hours do not roll over into days: 90061 = 25 * 3600 + 61 gives 25h1mins.
        const QMap<int, QString> texts{{0, "--"},           {59, "59s"},      {60, "1mins"},
                                       {119, "1mins"},      {3599, "59mins"}, {3600, "1h0mins"},
                                       {90061, "25h1mins"}, {-30, "-30s"},    {-100, ""}};
        for (auto it = texts.begin(); it != texts.end(); ++it)
            QCOMPARE(DeviceInfoWidget::getTimeStr(it.key()), it.value());
    }

    void followsThePrintState_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("states");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("buttons");
        QTest::addColumn<int>("modeAfter");
        // Keeps the streamed values in the order and types of the columns added above, which Qt
        // Test requires of each row.
        const auto row = [](const char *name, int mode, const QList<int> &states, const QString &status,
                            const QString &buttons,
                            int modeAfter) { QTest::newRow(name) << mode << states << status << buttons << modeAfter; };

        row("idle", NoPrintFile, {ready}, idleText, "", NoPrintFile);
        row("file chosen", LocalGcodeFile, {ready}, idleText, "Cancel Print", LocalGcodeFile);
        row("heating", HostSlicedFile, {preheating}, "Printing...", "Stop (Pause)", HostSlicedFile);
        row("printing", ExternalJob, {preheating, printing}, "Printing...", "Stop Pause", ExternalJob);
        row("downloading", NoPrintFile, {MQTT_PRINT_EVENT_DOWNLOADING}, "Printing...", "(Stop) (Pause)", NoPrintFile);
        row("paused", ExternalJob, {printing, paused}, "Paused", "Stop Continue", ExternalJob);
        // Both endings let go of the local file, so the mode falls back to NoPrintFile.
        row("stopped", LocalGcodeFile, {printing, stopped}, "Finished", "Reprint Finish", NoPrintFile);
        row("done", LocalGcodeFile, {printing, done}, "Finished", "Reprint Finish", NoPrintFile);
        // Ready straight after printing keeps the old status text but brings the buttons of a
        // finished job, and a repeated ready changes nothing. After a pause, the next row, ready
        // leads back to the idle text with the file still chosen.
        row("job lost", ExternalJob, {printing, ready, ready}, "Printing...", "Reprint Finish", ExternalJob);
        row("ready after a pause", ExternalJob, {printing, paused, ready}, idleText, "Cancel Print", ExternalJob);
        row("unknown state", ExternalJob, {paused, 77}, "Paused", "Stop Continue", ExternalJob);
    }

    void followsThePrintState()
    {
        QFETCH(int, mode);
        QFETCH(QList<int>, states);
        PanelRig rig;
        rig.printer->printMode = PrintMode(mode);
        for (const int state : states)
            rig.report(mqtt_print_event_e(state));

        QTEST(rig.status(), "status");
        QTEST(rig.buttons(), "buttons");
        QTEST(int(rig.printer->printMode), "modeAfter");
    }

    void countsLevellingSteps_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("status");

        // The shown step stays within 0 and 49: -1 appears as 0, and 50 during heating as 49.
        // Levelling ends at step 49 for type 1 but at 50 for type 2, so step 49 finishes the one
        // and reads 49/49 on the other. Type 3 gets no count and does not end at 50.
        QTest::newRow("before the first step") << 2 << int(levelHeating) << -1 << "Leveling 0/49";
        QTest::newRow("W3010, nearly") << 1 << int(levelling) << 48 << "Leveling 48/49";
        QTest::newRow("W3010, last step") << 1 << int(levelling) << 49 << idleText;
        QTest::newRow("W3011, nearly") << 2 << int(levelling) << 49 << "Leveling 49/49";
        QTest::newRow("W3011, last step") << 2 << int(levelling) << 50 << idleText;
        QTest::newRow("heating never ends it") << 2 << int(levelHeating) << 50 << "Leveling 49/49";
        QTest::newRow("unknown model") << 3 << int(levelling) << 50 << "Leveling";
    }

    void countsLevellingSteps()
    {
        QFETCH(int, type);
        QFETCH(int, state);
        QFETCH(int, step);
        QFETCH(QString, status);
        PanelRig rig;
        giveJob(*rig.printer);
        rig.printer->deviceType = type;
        rig.printer->autoLevelProgress = step;
        rig.report(mqtt_print_event_e(state));

        // Once levelling is over, the printer object must be back at ready, Stop hidden, and the
        // file name and filament label shown. Until then the name is dashes, although giveJob()
        // supplied one.
        const bool over = status == idleText;
        QCOMPARE(rig.status(), status);
        QCOMPARE(rig.printer->deviceStatus == ready, over);
        QCOMPARE(rig.button("Stop")->isVisible(), !over);
        QCOMPARE(rig.panel->findChild<QLabel *>("m_filamentLabel")->isVisible(), over);
        QCOMPARE(rig.text("m_printDisplayLabel") == "--", !over);
    }

    void dropsTheChosenFileWhenTheHostOpensAnother()
    {
        PanelRig rig;
        // A file opened in the host leaves the mode alone during printing but clears it during
        // levelling. Ready after levelling clears it too, unlike ready after a pause in
        // followsThePrintState().
        rig.printer->printMode = HostSlicedFile;
        rig.report(printing);
        emit rig.api->openNewGCodeSignal();
        QCOMPARE(rig.printer->printMode, HostSlicedFile);

        rig.report(levelling);
        emit rig.api->openNewGCodeSignal();
        QCOMPARE(rig.printer->printMode, NoPrintFile);

        // The account marks a busy printer again with its next notice.
        rig.printer->printMode = ExternalJob;
        rig.report(ready);
        QCOMPARE(rig.printer->printMode, NoPrintFile);
    }

    void showsAJobFromStartToFinish()
    {
        PanelRig rig;
        const auto *progress = rig.panel->findChild<ProgressBar *>();
        giveJob(*rig.printer);
        // Must follow giveJob(), which sets ExternalJob. A ready printer then shows fileName,
        // leftTime and target temperatures; once printing, it shows printFile, time and both
        // temperatures. The speed factor is 125 / 50 = 2.5.
        rig.printer->printMode = PrinterStorageFile;
        rig.report(ready);
        QCOMPARE(rig.values(), QStringList({"stored.gcode", "59s", "X2.5(125mm/s)", "210°C", "60°C", "1520mm"}));

        const QStringList running{"boat.gcode", "1h1mins", "X2.5(125mm/s)", "205°C/210°C", "59°C/60°C", "1520mm"};
        rig.report(printing);
        QCOMPARE(rig.values(), running);
        QVERIFY(progress->isVisible());
        QCOMPARE(progress->value(), 50);

        // Values that go missing during a print must not wipe the labels, which keep their last
        // good texts. The progress bar differs: it hides at -1.
        rig.printer->printFile.clear();
        rig.printer->speed = rig.printer->filamentUsed = 0;
        rig.printer->nozzleCurrentTemp = rig.printer->heatBedTargetTemp = rig.printer->progress = -1;
        rig.announce();
        QCOMPARE(rig.values(), running);
        QVERIFY(!progress->isVisible());

        // Restores the fields blanked above. After done, the time is saveTime under another
        // caption and only current temperatures remain. Finish then clears the job's values but
        // keeps the temperatures, which still describe the printer.
        giveJob(*rig.printer);
        rig.report(done);
        QCOMPARE(rig.text("m_timeAboutLabel"), "Time Saved");
        QCOMPARE(rig.values(), QStringList({"boat.gcode", "10mins", "X2.5(125mm/s)", "205°C", "59°C", "1520mm"}));

        rig.click("Finish");
        rig.announce();
        QCOMPARE(rig.text("m_timeAboutLabel"), "Approximate Time");
        QCOMPARE(rig.values(), QStringList({"--", "--", "--", "205°C", "59°C", "--"}));
        QCOMPARE(rig.buttons(), "");
    }

    void showsThePreviewsTotals()
    {
        PanelRig rig;
        // These totals must win over the values from giveJob() once a local file of the same name
        // is chosen, whatever its folder. 7200.9 seconds gives 2h0mins, and 53 / 50 = 1.06 is
        // rounded to X1.1, while 215.5 and 12.9 are cut to 215 and 12. Filament is in grams here,
        // not in the millimetres of a job.
        rig.panel->setPreviewFile("cube.tcode");
        rig.panel->setGcodeTimeSlot(7200.9F);
        rig.panel->setGCodeSpeedSlot(53);
        rig.panel->setGcodeFilamentSlot(12.9);
        rig.panel->setGcodeExtruderTargetTemperatureChangedSlot(215.5F);
        rig.panel->setGcodeBedTargetTemperatureChangedSlot(65);
        giveJob(*rig.printer);
        for (const mqtt_print_event_e state : {ready, stopped, done}) {
            rig.report(state);
            rig.chooseLocalFile("/models/cube.tcode");
            QCOMPARE(rig.values(), QStringList({"cube.tcode", "2h0mins", "X1.1(53mm/s)", "215°C", "65°C", "12g"}));
        }
    }

    void namesTheStoredFileThatFollowsAStoppedJob()
    {
        PanelRig rig;
        giveJob(*rig.printer);
        rig.report(stopped);
        // Choosing a stored file must replace the name and the Reprint and Finish buttons that the
        // stopped job left behind. The time is then leftTime, 59 seconds.
        rig.panel->setSelectedOnlineFile("/tmp/udisk/stored.gcode");
        rig.announce();
        QCOMPARE(rig.values().mid(0, 2), QStringList({"stored.gcode", "59s"}));
        QCOMPARE(rig.buttons(), "Cancel Print");
    }

    void showsNothingOfAnOfflinePrinter()
    {
        PanelRig rig;
        giveJob(*rig.printer);
        rig.report(printing);
        // Cleared in mid-print, when there are values to hide. The printer's name must survive.
        rig.printer->onlined = false;
        rig.announce();

        QCOMPARE(rig.values().count("--"), 6);
        QCOMPARE(rig.buttons(), "");
        QCOMPARE(rig.text("m_usrNameLabel"), "Workshop");
    }

    void showsOutsideTextPlainAndElided()
    {
        PanelRig rig;
        giveJob(*rig.printer);
        rig.printer->station_name = "<b>" + QString(80, 'n') + "</b>";
        rig.printer->printFile = "<img src=" + QString(80, 'f') + ">";
        rig.report(printing);

        // By default QLabel detects markup and would render these texts as rich text; the plain
        // format prevents that. The two names below must also be shortened in the middle, so that
        // the first and last characters survive within 250 pixels.
        for (const char *name : {"m_usrNameLabel", "m_printDisplayLabel", "m_filamentDisplayLabel"})
            QCOMPARE(rig.panel->findChild<QLabel *>(name)->textFormat(), Qt::PlainText);
        for (const char *name : {"m_usrNameLabel", "m_printDisplayLabel"}) {
            const auto *label = rig.panel->findChild<QLabel *>(name);
            QVERIFY(label->text().startsWith('<') && label->text().endsWith('>'));
            QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= 250);
        }
    }

    void reactsOnlyToChangesOfItsOwnPrinter()
    {
        PanelRig rig;
        giveJob(*rig.printer);
        rig.report(levelling);

        // A new step alone does not redraw the panel. The twin also carries a new temperature, but
        // it is a different object and is ignored. Only when the panel's own printer arrives with
        // 20699 instead of 20599 does the status catch up with step 12.
        rig.printer->autoLevelProgress = 12;
        emit rig.api->updateDeviceObjectSignal(rig.printer);
        rig.printer->nozzleCurrentTemp += 100;
        const auto twin = DeviceObjectPtr::create();
        *twin = *rig.printer;
        emit rig.api->updateDeviceObjectSignal(twin);
        QCOMPARE(rig.status(), "Leveling 0/49");

        emit rig.api->updateDeviceObjectSignal(rig.printer);
        QCOMPARE(rig.status(), "Leveling 12/49");
    }

    void leavesTheScreenAloneWhenNothingHasChanged()
    {
        for (const mqtt_print_event_e state : {ready, printing, paused, done, levelling}) {
            PanelRig rig;
            giveJob(*rig.printer);
            rig.chooseLocalFile("cube.gcode");
            rig.report(state);
            rig.announce();

            // Declared after the rig, so it is destroyed first and leaves qApp before the panel is
            // torn down.
            RedrawCounter redraws;
            qApp->installEventFilter(&redraws);
            // Waits until the panel has settled: the count restarts before each pass over the
            // event queue, and the wait ends with a pass that saw no redraw.
            QVERIFY(Testing::eventually([&] {
                redraws.count = 0;
                QCoreApplication::processEvents();
                return redraws.count == 0;
            }));
            rig.announce();
            // Layout requests are posted rather than handled at once, so they must be delivered
            // before the count means anything.
            QCoreApplication::sendPostedEvents();
            QCOMPARE(redraws.count, 0);
        }
    }

    void followsALanguageChange()
    {
        PanelRig rig;
        rig.chooseLocalFile("cube.gcode");
        // Created after the panel has built its texts, so the marks appear only if the panel
        // writes them again on a language change.
        const Testing::MarkedLanguage language;
        QCOMPARE(rig.buttons(), "[DeviceInfoWidget] Cancel [DeviceInfoWidget] Print");
        QCOMPARE(rig.text("m_tempNozzleLabel"), "[DeviceInfoWidget] Nozzle:");
        QCOMPARE(rig.status(), "[DeviceInfoWidget] " + idleText);
    }

    void raisesAlerts_data()
    {
        QTest::addColumn<int>("firmware");
        QTest::addColumn<int>("camera");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QList<int>>("ids");

        // Several codes share a notice: 1, 2 and 5 give 0x1001, and 9 to 12 give 0x1007. The outer
        // values -1 and 14 raise nothing, and camera value 3 adds no notice to these rows.
        const QMap<int, QList<int>> firmwareAlerts{{-1, {}},       {1, {0x1001}},  {2, {0x1001}},  {3, {0x1002}},
                                                   {4, {0x1003}},  {5, {0x1001}},  {6, {0x1005}},  {7, {0x1005}},
                                                   {8, {0x1004}},  {9, {0x1007}},  {10, {0x1007}}, {11, {0x1007}},
                                                   {12, {0x1007}}, {13, {0x100B}}, {14, {}}};
        for (auto it = firmwareAlerts.begin(); it != firmwareAlerts.end(); ++it)
            QTest::addRow("firmware %d", it.key()) << it.key() << 3 << 0 << it.value();
        for (const int camera : {1, 2})
            QTest::addRow("camera %d", camera) << 0 << camera << 0 << QList<int>{0x1006};
        for (const int answer : {1, 3, 4, 5})
            QTest::addRow("answer %d", answer) << 0 << 0 << answer << QList<int>{0x1000};
        for (const int answer : {-1, 6})
            QTest::addRow("answer %d", answer) << 0 << 3 << answer << QList<int>{};
    }

    void raisesAlerts()
    {
        QFETCH(int, firmware);
        QFETCH(int, camera);
        QFETCH(int, answer);
        PanelRig rig;
        rig.report(printing);
        rig.printer->marlinAlert = mqtt_marlin_alert_event_e(firmware);
        rig.printer->aiAlert = mqtt_ai_alert_event_e(camera);
        rig.printer->printCtrlResult = answer;
        // Announced twice to prove that an alert is raised once: a repeated id would break the
        // comparison with the row's list. Handling also resets marlinAlert, and marks a nonzero
        // aiAlert as handled.
        rig.announce();
        rig.announce();

        QTEST(rig.noticeIds, "ids");
        QVERIFY(!rig.notices.contains(QString()));
        QCOMPARE(rig.printer->marlinAlert, MQTT_MARLIN_ALERT_NONE);
        QCOMPARE(rig.printer->aiAlert, camera == 0 ? MQTT_AI_ALERT_NONE : MQTT_AI_ALERT_HANDLED);
    }

    void warnsOnceOfEachExcessiveTarget()
    {
        PanelRig rig;
        // std::exchange empties the list while returning it, so each call yields only the notices
        // of its own report.
        const auto warnings = [&](int nozzle, int heatBed) {
            rig.printer->nozzleTargetTemp = nozzle;
            rig.printer->heatBedTargetTemp = heatBed;
            rig.report(printing);
            return std::exchange(rig.noticeIds, {});
        };
        // In hundredths of a degree, 26099 and 10099 are still accepted, while 26100 and 10100
        // warn. 26150 stays within the 261 degrees already warned of and is silent. 26500 warns
        // again, for the nozzle alone because the bed's target has not moved.
        QCOMPARE(warnings(26099, 10099), QList<int>());
        QCOMPARE(warnings(26100, 10100), QList<int>({NOTICE_NOZZLE_OVER_LIMIT, NOTICE_HEATBED_OVER_LIMIT}));
        QCOMPARE(warnings(26150, 10100), QList<int>());
        QCOMPARE(warnings(26500, 10100), QList<int>({NOTICE_NOZZLE_OVER_LIMIT}));
    }
};

TV_TEST_MAIN(TestPanelDisplay)
#include "tst_paneldisplay.moc"
