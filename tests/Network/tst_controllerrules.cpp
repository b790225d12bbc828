/*
 * Checks three text rules of the network code: cutting a time zone out of its parentheses, naming
 * a print's zip and its entry, and keeping the logged text of a notice store in step with the
 * store.
 */
#include "Network/noticemaptext.h"
#include "Network/printstart.h"
#include "Network/systeminfo.h"

#include "tests/support/testing.h"

class TestControllerRules : public QObject
{
    Q_OBJECT

private slots:
    void theTimeZoneIsTakenFromItsParentheses()
    {
        QCOMPARE(timeZoneText("Pacific (PST) coast"), "PST");
        QCOMPARE(timeZoneText("most areas"), "most areas");
        QCOMPARE(timeZoneText("()"), "");
        QCOMPARE(timeZoneText("east) side"), "east");
        QCOMPARE(timeZoneText("east (side"), "side");
        // A closing parenthesis ahead of the opening one ends nothing here, though with no opening
        // one, as in "east) side", it does.
        QCOMPARE(timeZoneText("a) b (c d"), "c d");
    }

    void theNamesOnTheWireComeFromTheFileName()
    {
        const auto names = [](const QString &path) {
            return transferNames(path).zip + ' ' + transferNames(path).entry;
        };
        QCOMPARE(names("/a/b/cube.v2.gcode"), "cube.v2.zip /cube.v2.gcode");
        QCOMPARE(names("/a,b/x,y.gcode"), "x_y.zip /x_y.gcode");
        QCOMPARE(names("/a/b.c/cube"), "cube.zip /cube");
        QCOMPARE(names("cube"), "cube.zip cube");
    }

    void theLoggedStoreFollowsEveryChange()
    {
        NoticeMapText text;
        MqttNoticeMap store{{"A", {{MQTT_CMD_PRINT_SPEED, "slow"}}}, {"B", {{MQTT_CMD_PRINT_SPEED, "steady"}}}};
        const auto inFull = [&] {
            QString full;
            QDebug(&full).nospace() << store;
            return full;
        };
        QCOMPARE(text.of(store), inFull());
        // One NoticeMapText sees all three states, so text it keeps from an earlier call must not
        // hide a changed value, a removed key or an empty new entry.
        store["A"][MQTT_CMD_PRINT_SPEED] = "fast";
        QCOMPARE(text.of(store), inFull());
        store.remove("B");
        store["C"] = {};
        QCOMPARE(text.of(store), inFull());
    }
};

TV_TEST_MAIN(TestControllerRules)
#include "tst_controllerrules.moc"
