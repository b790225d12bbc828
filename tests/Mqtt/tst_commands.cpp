/*
 * Sends commands from a client tool to two sandbox printers and checks what arrives: topic, JSON,
 * order and pace. Calls enter through m_rig->call; each printer records the commands it can read
 * and counts the messages it cannot. Arrival is not immediate, so the tests wait for a number of
 * commands before they compare results.
 */
#include "tests/Mqtt/messagingrig.h"

#include <QElapsedTimer>

using namespace Testing;
using Sandbox::Printer;
using Tool = QMqttClientTool;

namespace {

const QJsonObject statusQuery{{"commandType", 1027}};

/// Each command as the end of its topic and its JSON.
QJsonArray received(const Printer &printer)
{
    QJsonArray result;
    for (const Printer::Command &command : printer.commands())
        result << QJsonArray{command.topic.section(printer.config().serial, 1), command.json};
    return result;
}

bool receives(const Printer &printer, int count)
{
    // Waits for at least count commands, not exactly count, so a surplus command cannot stall the
    // wait. The exact comparison of received() that follows is what exposes it.
    return eventually([&] { return printer.commands().size() >= count; });
}

} // namespace

class TestCommands : public SignedInMessagingTest
{
    Q_OBJECT

private slots:
    void eachCommandReachesItsPrinterInOrderAndPaced()
    {
        QElapsedTimer clock;
        clock.start();
        // The userName is here for the log check at the end: logging the body of any of these
        // commands as it stands would put the address in the log and fail the test.
        const QJsonObject any{{"commandType", 1}, {"userName", "someone@mail.example"}};
        m_rig->call(&Tool::printCtl, "SN1", any);
        m_rig->call(&Tool::ctrlMqttCmdSlot, "SN2", statusQuery, 1);
        m_rig->call(&Tool::queryDeviceFileList, "SN1", 1, 1, 1, 48, 47);
        m_rig->call(&Tool::queryDeviceFileList, "SN2", 0, 2, 0, 1, 20);
        m_rig->call(&Tool::setPrintTemperatureArray, "SN1", QJsonArray{any, statusQuery});
        m_rig->call(&Tool::setPrintTemperature, "SN2", any);
        m_rig->call(&Tool::querySelfCheck, "SN1");
        m_rig->call(&Tool::queryParticularGCodeInformation, "SN2", any);
        m_rig->call(&Tool::ctrlMqttCmdSlot, "SN1", any, 2);
        m_rig->call(&Tool::ctrlMqttCmdSlot, "SN2", any, 0);

        QVERIFY(receives(*m_rig->first, 5) && receives(*m_rig->second, 5));
        // Ten commands have nine gaps of 500 ms, so 4500 ms at least. Both printers must share one
        // queue for this to hold: pacing each printer's five commands separately would need only
        // four gaps, or 2000 ms.
        QVERIFY(clock.elapsed() >= 9 * 500);
        QCOMPARE(received(*m_rig->first),
                 QJsonArray({
                     QJsonArray{"/command", any},
                     json(R"(["/command", {"commandType":1009, "value":1, "isFirst":1, "index":48, "num":47}])"),
                     QJsonArray{"/command", QJsonArray{any, statusQuery}},
                     json(R"(["/command", {"CommandType":1049, "value":2}])"),
                     QJsonArray{"/command", any},
                 }));
        // The last argument of ctrlMqttCmdSlot picks the topic's ending: 1 gives "/query", 2 gives
        // "/command" and 0 gives none, hence the empty string in the last entry. The file list
        // request with value 0 carries no isFirst, index or num.
        QCOMPARE(received(*m_rig->second), QJsonArray({
                                               QJsonArray{"/query", statusQuery},
                                               json(R"(["/command", {"commandType":1009, "value":0}])"),
                                               QJsonArray{"/command", any},
                                               QJsonArray{"/command", any},
                                               QJsonArray{"", any},
                                           }));

        // An account without a nickname has its address for a name, and that address is the broker's password.
        for (const char *secret : {"someone@mail.example", "user-secret", firstKey, secondKey})
            QVERIFY2(!logText().contains(secret), secret);
    }

    // Both commands must still be sent, but under a key that the second printer cannot read.
    // Falling back on the current printer's key would be noticed, because SN1 is listed here with
    // the second printer's own key and the commands would then be readable.
    void aPrinterWithoutAKeyDoesNotBorrowAnother()
    {
        // The list names only the first printer, under the key that the second could read.
        m_rig->call(&Tool::httpSelectChangedSlot, printerList({{"SN1", secondKey}}));
        m_rig->call(&Tool::setSn, "SN1");
        m_rig->call(&Tool::ctrlMqttCmdSlot, "SN2", statusQuery, 1);
        m_rig->call(&Tool::printCtl, "SN2", statusQuery);

        QVERIFY(eventually([&] { return m_rig->second->unreadableMessages() == 2; }));
        QVERIFY(m_rig->second->commands().isEmpty());
    }

    // The frame's length field has 16 bits, so 66,000 characters cannot fit. The refused command
    // must leave nothing behind: the next one arrives as the first command, and no unreadable
    // message comes before it.
    void aCommandTooLongForAFrameIsRefused()
    {
        m_rig->call(&Tool::printCtl, "SN1", QJsonObject{{"filePath", QString(66'000, 'x')}});
        m_rig->call(&Tool::printCtl, "SN1", statusQuery);

        QVERIFY(receives(*m_rig->first, 1));
        QCOMPARE(m_rig->first->commands().first().json, statusQuery);
        QCOMPARE(m_rig->first->unreadableMessages(), 0);
        QVERIFY(logText().contains("too many for a frame"));
    }

    // At 500 ms apiece, 200 commands would take about 100 seconds to send. Stopping the thread
    // must abandon those still waiting instead of sending them all first.
    void waitingCommandsDoNotHoldUpShutdown()
    {
        constexpr int count = 200;
        // The log also holds lines from earlier tests, so only the increase since this point
        // counts. Fewer than 100 new topic lines show that the queue was not emptied on the way
        // out.
        const int before = logText().count("topic:/device");
        for (int i = 0; i < count; ++i)
            m_rig->call(&Tool::printCtl, "SN1", statusQuery);
        QVERIFY(receives(*m_rig->first, 2));

        m_rig->stopThread();
        QVERIFY(logText().count("topic:/device") - before < count / 2);
    }

    void theSampleCommandsGoToTheCurrentPrinter();
};

// Out of line, because moc cannot read all of these raw strings.
void TestCommands::theSampleCommandsGoToTheCurrentPrinter()
{
    // Each row pairs a member that takes no arguments with the topic ending and JSON it must send.
    // The row for setPrintBegin expects a single message whose JSON is an array of five commands.
    const std::pair<void (Tool::*)(), const char *> samples[] = {
        {&Tool::specifyFiles, R"("/query", {"commandType":1010, "filePath":"/tmp/udisk0/test-cube.gcode", "type":0})"},
        {&Tool::setPrintBegin, R"("/command", [{"commandType":1003, "value":20000},
            {"commandType":1004, "value":6000}, {"commandType":1006, "value":300},
            {"commandType":1005, "value":100}, {"commandType":1008, "value":1, "userId":"", "printMode":1}])"},
        {&Tool::selectSystemFirmwareVersion, R"("/query", {"commandType":1002})"},
        {&Tool::setTSprayeReport, R"("/command", {"commandType":1003, "value":20000})"},
        {&Tool::setTHotBedReport, R"("/command", {"commandType":1004, "value":5000})"},
        {&Tool::setFanRSpeedReport, R"("/command", {"commandType":1005, "value":25})"},
        {&Tool::setPrintSpeedReport, R"("/command", {"commandType":1006, "value":500})"},
        {&Tool::setAutomaticLevel, R"("/command", {"commandType":1007})"},
        {&Tool::requestDeviceLocalList, R"("/query", {"commandType":1009, "value":1})"},
        {&Tool::requestParticularGCodeInformation, R"("/query", {"commandType":1010, "type":0,
            "filePath":"/usr/data/local/model/固定在立方体中的球体.gcode"})"},
        {&Tool::authDeviceUpdateFirmware, R"("/command", {"commandType":1011, "value":1})"},
        {&Tool::gcodeDownload, R"("/command", {"commandType":1020, "fileSize":1, "md5":"zzzzzzzzzzzzzzzzzz",
            "url":"https://files.example/sample.gcode", "modelUrl":"https://files.example/sample.jpg",
            "modelId":""})"},
        {&Tool::makeUpForZAxis, R"("/command", {"commandType":1021, "value":50})"},
        {&Tool::setExtrudeStep, R"("/command", {"commandType":1022, "value":1})"},
        {&Tool::setInAMaterial, R"("/command", {"commandType":1023, "flag":1, "value":10})"},
        {&Tool::setMoveStep, R"("/command", {"commandType":1024, "value":1})"},
        {&Tool::setMoveOrientation, R"("/command", {"commandType":1025, "value":{"x":12, "y":32, "z":33}})"},
        {&Tool::setMoveZero, R"("/command", {"commandType":1026})"},
        {&Tool::requestDeviceNowAllCondition, R"("/query", {"commandType":1027})"},
        {&Tool::deviceOnlineNotice, R"("/query", {"commandType":1028, "value":1})"},
        {&Tool::factoryDataReset, R"("/command", {"commandType":1029, "value":1})"},
        {&Tool::broadcastCmd, R"("/command", {"commandType":1031, "value":1})"},
    };

    // The sample members take no serial, so their target comes from setSn. setPrintMode has no
    // row: if it sent a command itself, the final comparison would find one entry too many.
    m_rig->call(&Tool::setSn, "SN2");
    m_rig->call(&Tool::setPrintMode);
    QJsonArray expected;
    for (const auto &[member, command] : samples) {
        m_rig->call(member);
        // The brackets turn a row's text into a JSON array of topic ending and command, the same
        // shape that received() builds.
        expected << json('[' + QByteArray(command) + ']');
        // Waiting after each call gives every command its own time limit. The 22 samples together
        // need over ten seconds at the usual pace, and a command that never arrives stops the loop
        // at its own row.
        QVERIFY(receives(*m_rig->second, expected.size()));
    }
    QCOMPARE(received(*m_rig->second), expected);
}

TV_TEST_MAIN(TestCommands)
#include "tst_commands.moc"
