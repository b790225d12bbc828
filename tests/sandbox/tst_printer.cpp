/*
 * Drives two sandbox printers, SN1 and SN2, through the messaging client and checks the notices
 * that come back. send() and control() pass commands to the client tool by way of the rig, then
 * hears() or reports() waits for the matching notice, which also keeps the next command from going
 * out too soon. The tests steer the printers' clocks as well: fast to finish a job, at zero to
 * hold a state.
 */
#include "sandbox/printer/printer.h"

#include "sandbox/slicer/toolpath.h"
#include "tests/Mqtt/messagingrig.h"

using namespace Testing;
using Sandbox::Printer;
using Admission = Printer::Admission;
using Tool = QMqttClientTool;

namespace {

// The numbers go out as the "value" of a print control, so the order counts: Pause is 2, Resume 3,
// Stop 4 and Reprint 5.
enum Action { Start = 1, Pause, Resume, Stop, Reprint };

constexpr double fastForward = 10'000;

// The tests expect these figures back in other units: 2.5m as 2500 and S215 as 21500. The zero
// from M104 must give way to the later M109.
const QByteArray gcode = ";TIME:1200\n;Filament used: 2.5m\nM104 S0\nM140 S65\nM109 S215\nG1 X10\n";

} // namespace

class TestPrinter : public SignedInMessagingTest
{
    Q_OBJECT

    void send(const Printer &printer, const QJsonObject &command)
    {
        m_rig->call(&Tool::printCtl, printer.config().serial, command);
    }

    void control(const Printer &printer, Action action, const QString &path = {})
    {
        send(printer, {{"commandType", MQTT_CMD_PRINT_CONTROL}, {"value", action}, {"filePath", path}});
    }

    bool reports(const Printer &printer, mqtt_print_event_e state)
    {
        return m_rig->hears(printer, MQTT_CMD_EVENT_NOTICE, {{"subType", 1}, {"value", int(state)}});
    }

    /// The number of files in the answer, or -1.
    int list(Printer &printer, Printer::Storage storage, int index = 1)
    {
        // Any other notice retires the last list.
        if (!m_rig->hearsBothPrinters())
            return -1;
        m_rig->call(&Tool::queryDeviceFileList, printer.config().serial, int(storage), 1, 1, index, 47);
        if (!m_rig->hears(printer, MQTT_CMD_FILE_LIST))
            return -1;
        // A refused query is still answered, with no files, so it counts as 0 and not as -1.
        return json(m_rig->heard["fileLists"].toByteArray()).toArray().size();
    }

private slots:
    void runsAJobAndObeysItsControls()
    {
        Printer &printer = *m_rig->first;
        QCOMPARE(printer.startJob("cube [v2].gcode", gcode), Admission::Accepted);
        QCOMPARE(printer.startJob("other.gcode", gcode), Admission::Busy);
        QVERIFY(reports(printer, MQTT_PRINT_EVENT_PREHEATING));
        // The clock has not been sped up yet, so the printer is still preheating when this Resume
        // reaches it and is answered with 1.
        control(printer, Resume);
        QVERIFY(m_rig->hears(printer, MQTT_CMD_PRINT_CONTROL, {{"value", 1}}));

        printer.setTimeScale(fastForward);
        QVERIFY(reports(printer, MQTT_PRINT_EVENT_PRINTING));
        QVERIFY(m_rig->hears(printer, MQTT_CMD_NOZZLE_TEMP, {{"currentTemp", 21500}, {"targetTemp", 21500}}));
        QVERIFY(reports(printer, MQTT_PRINT_EVENT_DONE));
        // Progress counts in hundredths of a percent, so 10000 is the whole job. The name must
        // survive its space and brackets.
        QVERIFY(m_rig->hears(printer, MQTT_CMD_PRINT_PROGRESS,
                             {{"name", "cube [v2].gcode"}, {"progress", 10000}, {"time", 1200}, {"totalTime", 1200}}));

        // With its targets at nothing, it has done heating though time stands still.
        printer.setTimeScale(0);
        control(printer, Reprint);
        m_rig->call(&Tool::setPrintTemperatureArray, "SN1",
                    json(R"([{"CommandType":1003, "value":0}, {"CommandType":1004, "value":0}])").toArray());
        QVERIFY(reports(printer, MQTT_PRINT_EVENT_PREHEATING) && reports(printer, MQTT_PRINT_EVENT_PRINTING));

        // Time still stands at 0, so the job cannot run to its end while it is paused, resumed and
        // stopped.
        control(printer, Pause);
        QVERIFY(reports(printer, MQTT_PRINT_EVENT_PAUSED));
        control(printer, Resume);
        QVERIFY(reports(printer, MQTT_PRINT_EVENT_PRINTING));

        printer.raiseFirmwareAlert(MQTT_MARLIN_ALERT_FILAMENT_1);
        QVERIFY(m_rig->hears(printer, MQTT_CMD_EVENT_NOTICE, {{"subType", 2}, {"value", 6}}));
        QVERIFY(reports(printer, MQTT_PRINT_EVENT_PAUSED));
        control(printer, Stop);
        QVERIFY(reports(printer, MQTT_PRINT_EVENT_STOPPED));

        QCOMPARE(printer.startedJobs().size(), 2);
        QCOMPARE(printer.startedJobs().last().gcode, gcode);
        QVERIFY(!m_rig->stores.last()["SN2"].contains(MQTT_CMD_PRINT_PROGRESS));
    }

    void reportsTheTrueFiguresOfTheSlicersSample()
    {
        const QByteArray sample = Sandbox::sampleGcode(10);
        // The last E word holds the total extruded: from "G1 X5 E12.7" this takes 12.7, which the
        // printer should report as 13.
        const double extruded = sample.mid(sample.lastIndexOf(" E") + 2).split('\n').first().toDouble();
        m_rig->first->startJob("vase.gcode", sample);
        QVERIFY(m_rig->hears(*m_rig->first, MQTT_CMD_PRINT_SPEED, {{"value", 60}}));
        QVERIFY(m_rig->hears(*m_rig->first, MQTT_CMD_PRINT_PROGRESS, {{"filamentUsed", qRound(extruded)}}));
    }

    void wantsLevellingBeforeAStoredFile()
    {
        for (const auto &[printer, steps] : {std::pair(m_rig->first.get(), 49), std::pair(m_rig->second.get(), 50)}) {
            const QString path = printer->storeFile(Printer::Storage::Usb, "cube.gcode", gcode, 1);
            send(*printer, {{"commandType", MQTT_CMD_GCODE_INFO}, {"filePath", path}});
            QVERIFY(m_rig->hears(*printer, MQTT_CMD_GCODE_INFO, {{"fileName", "cube.gcode"}}));
            QCOMPARE(m_rig->heard["fileInfo"].toMap()["filamentUsed"], 2500);

            // A Start is answered with 2 until levelling has ended in READY; after that the same
            // Start runs the job to its end.
            printer->setNeedsLevelling(true);
            control(*printer, Start, path);
            QVERIFY(m_rig->hears(*printer, MQTT_CMD_PRINT_CONTROL, {{"value", 2}}));

            printer->setTimeScale(fastForward);
            send(*printer, {{"commandType", MQTT_CMD_AUTO_LEVEL}, {"value", 0}});
            QVERIFY(reports(*printer, MQTT_PRINT_EVENT_LEVEL_HEATING) && reports(*printer, MQTT_PRINT_EVENT_LEVELING));
            QVERIFY(m_rig->hears(*printer, MQTT_CMD_AUTO_LEVEL, {{"value", steps}}));
            QVERIFY(reports(*printer, MQTT_PRINT_EVENT_READY));

            control(*printer, Start, path);
            QVERIFY(reports(*printer, MQTT_PRINT_EVENT_DONE));
        }
    }

    void listsItsFilesUnlessCheckingItself()
    {
        for (Printer *printer : {m_rig->first.get(), m_rig->second.get()}) {
            for (int i = 0; i < 67; ++i)
                printer->storeFile(Printer::Storage::Internal, QString("part%1.gcode").arg(i), gcode, i);
            printer->storeFile(Printer::Storage::Usb, "usb.gcode", gcode, 1);
        }
        // The first printer lists in pages: of its 67 files, index 1 brings 47 and index 48 the
        // remaining 20. The second sends all 67 at once.
        QCOMPARE(list(*m_rig->first, Printer::Storage::Internal), 47);
        QCOMPARE(list(*m_rig->first, Printer::Storage::Internal, 48), 20); // in fragments
        QCOMPARE(list(*m_rig->second, Printer::Storage::Internal), 67);
        QCOMPARE(list(*m_rig->second, Printer::Storage::Usb), 1);

        // During a self-check a list query gets reply 8 and no files, yet the query about the
        // check itself is answered.
        m_rig->second->startSelfCheck(90);
        QCOMPARE(list(*m_rig->second, Printer::Storage::Usb), 0);
        QCOMPARE(m_rig->heard["reply"], 8);
        m_rig->call(&Tool::querySelfCheck, "SN2");
        QVERIFY(m_rig->hears(*m_rig->second, MQTT_CMD_SELF_CHECK, {{"remainTime", 90}}));
    }

    void answersTheStatusQueryAndReportsByItself()
    {
        m_rig->first->setOnline(false);
        QVERIFY(m_rig->hears(*m_rig->first, MQTT_CMD_ONLINE_NOTICE, {{"value", 0}}));

        // Emptying the store first leaves only what comes in afterwards, and the keys below must
        // match exactly, with none missing or extra.
        m_rig->call(&Tool::setMqttData, MqttNoticeMap());
        m_rig->call(&Tool::ctrlMqttCmdSlot, "SN2", QJsonObject{{"commandType", MQTT_CMD_DEVICE_STATUS}}, 1);
        QVERIFY(eventually([&] { return !m_rig->stores.last().contains("SN1"); }));
        QCOMPARE(m_rig->stores.last()["SN2"].keys(),
                 QList({MQTT_CMD_EVENT_NOTICE, MQTT_CMD_NOZZLE_TEMP, MQTT_CMD_HOTBED_TEMP, MQTT_CMD_ONLINE_NOTICE}));

        // A copy is needed, because the printer it comes from is destroyed when its successor
        // takes its place.
        Printer::Config config = m_rig->first->config();
        config.timeScale = 100;
        config.reportInterval = 50;
        m_rig->first = std::make_unique<Printer>(config);
        QVERIFY(eventually([&] { return m_rig->first->isConnected(); }));
        // The key has a capital C here, unlike in the other send() calls, and must work all the
        // same. Nothing asks for the temperature, so the 8000 has to arrive unprompted.
        send(*m_rig->first, {{"CommandType", MQTT_CMD_HOTBED_TEMP}, {"value", 8000}});
        QVERIFY(m_rig->hears(*m_rig->first, MQTT_CMD_HOTBED_TEMP, {{"currentTemp", 8000}}));
    }
};

TV_TEST_MAIN(TestPrinter)
#include "tst_printer.moc"
