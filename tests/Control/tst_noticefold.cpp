/*
 * Feeds notices, grouped by printer serial number, into LoginApi::updateMqttDataSlot() and checks
 * the printer fields they change and the signals that follow. init() sets up printers "A" and "B"
 * and records four signals as short strings in m_events, so one comparison covers which signals
 * came, with what and in which order. The last tests act while a fold is still under way, from
 * inside the self check's dialog or from a receiver, by folding again, removing a printer or
 * destroying the LoginApi.
 */
#include "Control/loginapi.h"

#include "host/timermessagedialog.h"
#include "tests/support/testing.h"

#include <QApplication>
#include <QTimer>

namespace {

using Notices = QMap<mqtt_command_type_e, QVariant>;

// From a JSON object whose members are named by the notices' types.
Notices notices(const QByteArray &json)
{
    const QVariantMap members = QJsonDocument::fromJson(json).object().toVariantMap();
    // Malformed JSON also ends up as an empty map, so a typing mistake in a test stops the run
    // instead of folding nothing.
    if (members.isEmpty())
        qFatal("Not a set of notices: %s", json.constData());
    Notices result;
    // A key such as "1003" is turned into the number of the notice type. The result is ordered by
    // that number, not by the order in the text.
    for (auto member = members.begin(); member != members.end(); ++member)
        result.insert(mqtt_command_type_e(member.key().toInt()), *member);
    return result;
}

// The list travels as JSON text inside the notice, not as a parsed array, which lets tests pass
// unreadable lists.
Notices fileList(const QString &list, int reply = 0)
{
    return {{MQTT_CMD_FILE_LIST, QVariantMap{{"fileLists", list}, {"reply", reply}}}};
}

// Joins any mix of values with blanks, so a single comparison covers many fields; a bool appears
// as "true" or "false".
template <typename... Fields>
QString text(const Fields &...fields)
{
    return QStringList{QVariant(fields).toString()...}.join(' ');
}

} // namespace

class TestNoticeFold : public QObject
{
    Q_OBJECT

    DeviceObjectPtr addPrinter(const QString &sn)
    {
        auto printer = DeviceObjectPtr::create();
        printer->sn = sn;
        // The list and the caller share one object, so tests see what a fold writes into it.
        m_api->getDeviceObjectListRef().append(printer);
        return printer;
    }

    void fold(const Notices &ofFirstPrinter) { m_api->updateMqttDataSlot({{"A", ofFirstPrinter}}); }

    // Folds a store in which the first printer reports its remaining time, and acts inside the dialog if one opens.
    bool foldRemainingTime(const std::function<void(control::MessageDialog *)> &inside)
    {
        bool opened = false;
        // Context of the timer below: if no dialog opens, it dies on return and takes the pending
        // callback with it, so that cannot run later against dead locals.
        const QObject whileFolding;
        // A zero timer fires once an event loop runs, and here that is the dialog's own loop
        // inside the fold.
        QTimer::singleShot(0, &whileFolding, [&] {
            opened = true;
            inside(qobject_cast<control::TimerMessageDialog *>(QApplication::activeModalWidget()));
        });
        // Printer A has a further notice beside its remaining time, and B has one too, so tests
        // can see whether the fold continues after the dialog.
        m_api->updateMqttDataSlot({{"A", notices(R"({"1049": {"remainTime": 3600}, "1028": {"value": 1}})")},
                                   {"B", notices(R"({"1006": {"value": 80}})")}});
        return opened;
    }

    void reportSelfCheck()
    {
        // Has to be set before the fold: without a pending request the same notice is ignored, as
        // the "self check, not asked" row shows.
        m_api->fileListQueryType = UsbStorage;
        fold(fileList("", 8));
        // Drops the "ask time A" entry, so tests start from an empty record.
        m_events.clear();
    }

    // Held by pointer so that a test can destroy it in the middle of a fold.
    std::unique_ptr<LoginApi> m_api;
    DeviceObjectPtr m_printer;
    QStringList m_events;

private slots:
    void init()
    {
        m_api = std::make_unique<LoginApi>();
        m_printer = addPrinter("A");
        addPrinter("B");
        m_events.clear();
        connect(m_api.get(), &LoginApi::updateDeviceObjectSignal, this,
                [this](const DeviceObjectPtr &printer) { m_events << "update " + printer->sn; });
        connect(m_api.get(), &LoginApi::queryDeviceFileListFeedBackSignal, this,
                [this](const QString &sn, int mode) { m_events << "list " + text(sn, mode); });
        connect(m_api.get(), &LoginApi::querySelfCheckTimeSignal, this,
                [this](const QString &sn) { m_events << "ask time " + sn; });
        connect(m_api.get(), &LoginApi::overspeedSignal, this,
                [this](const QString &sn, int speed) { m_events << "speed " + text(sn, speed); });
    }

    void cleanup() { m_api.reset(); }

    void eachKeyReachesItsField()
    {
        const DeviceObject &p = *m_printer;
        const auto temperatures = [&] {
            return text(p.nozzleCurrentTemp, p.nozzleTargetTemp, p.heatBedCurrentTemp, p.heatBedTargetTemp);
        };
        const auto model = [&] {
            return text(p.printFile, p.speed, p.filamentUsed, p.filamentUnit, p.aiFlag, p.modelType);
        };

        // Nearly every value is different, so one that lands in the wrong field shows up in the
        // comparisons.
        fold(notices(R"({
            "1001": {"time": 1, "totalTime": 2, "progress": 3, "saveTime": 4, "name": "job", "filamentUsed": 5,
                     "filamentUnit": "g", "aiFlag": 6, "modelType": 7, "AIValue": 8, "AICameraValue": 9,
                     "AIAmbientLight": 10, "AIMaterialColor": 11},
            "1003": {"currentTemp": 12, "targetTemp": 13}, "1004": {"currentTemp": 14, "targetTemp": 15},
            "1006": {"value": 16}, "1007": {"value": 17}, "1008": {"value": 2}, "1028": {"value": 1}})"));
        QCOMPARE(text(p.time, p.totalTime, p.progress, p.saveTime), "1 2 3 4");
        QCOMPARE(text(p.AIValue, p.AICameraValue, p.AIAmbientLight, p.AIMaterialColor), "8 9 10 11");
        QCOMPARE(model(), "job 16 5 g 6 7");
        QCOMPARE(temperatures(), "12 13 14 15");
        QCOMPARE(text(p.autoLevelProgress, p.printCtrlResult, p.onlined), "17 2 true");

        // A stored file's values win over the job's, missing keys change nothing, and the command's result lapses.
        fold(notices(R"({
            "1003": {"targetTemp": 99}, "1006": {"value": 99}, "1007": {}, "1028": {"value": 2},
            "1010": {"gCodeFile": "stored", "fileName": "name", "fileInfo": {"speed": 20, "filamentUsed": 21,
                     "panel": 22, "nozzel": 23, "leftTime": 24, "filamentUnit": "m", "modelType": 25, "aiFlag": 26}}})"));
        QCOMPARE(model(), "stored 20 21 m 26 25");
        // The file's "nozzel" of 23 and "panel" of 22 replace the target temperatures; the 99 in
        // the same fold loses, and the current temperatures stay.
        QCOMPARE(temperatures(), "12 23 14 22");
        // The empty 1007 notice keeps 17, while the command result falls from 2 to 0 because this
        // fold brings none.
        QCOMPARE(text(p.fileName, p.leftTime, p.autoLevelProgress, p.printCtrlResult, p.onlined), "name 24 17 0 false");

        fold(notices(R"({"1010": {"fileInfo": {}}})"));
        // Three folds give three updates. The speed is announced before the second one and comes
        // from the stored file; the job's own 16 and the empty file details announce none.
        QCOMPARE(m_events, QStringList({"update A", "speed A 20", "update A", "update A"}));
    }

    void anEventSetsTheStateOrAnAlert()
    {
        const auto event = [&](int subType, int value) {
            fold({{MQTT_CMD_EVENT_NOTICE, QVariantMap{{"subType", subType}, {"value", value}}}});
        };
        for (int state = 0; state <= 9; ++state) {
            // Reset in each round, or the first state that sets ExternalJob would hide what the
            // later ones do.
            m_printer->printMode = NoPrintFile;
            event(1, state);
            QCOMPARE(m_printer->printMode, QList({1, 2, 5, 7, 8}).contains(state) ? ExternalJob : NoPrintFile);
        }

        // A job this program started keeps its mode even though the printer reports that it is
        // printing.
        m_printer->printMode = LocalGcodeFile;
        event(1, MQTT_PRINT_EVENT_PRINTING);
        event(2, MQTT_MARLIN_ALERT_POWER_OFF);
        event(3, MQTT_AI_ALERT_WARNING_2);
        // An unknown sub-type and, in the next line, a notice without a value must leave the state
        // and both alerts alone.
        event(4, 0);
        fold(notices(R"({"1000": {"subType": 1}})"));
        QCOMPARE(m_printer->printMode, LocalGcodeFile);
        QCOMPARE(m_printer->deviceStatus, MQTT_PRINT_EVENT_PRINTING);
        QCOMPARE(m_printer->marlinAlert, MQTT_MARLIN_ALERT_POWER_OFF);
        QCOMPARE(m_printer->aiAlert, MQTT_AI_ALERT_WARNING_2);
    }

    void goesOnPastAnUnlistedSerial()
    {
        // "AA" stands between the two printers in key order, so B's update proves that the fold
        // does not stop at an unknown serial.
        m_api->updateMqttDataSlot({{"A", {}}, {"AA", {}}, {"B", {}}});
        QCOMPARE(m_events, QStringList({"update A", "update B"}));
    }

    void aFileListGoesWhereItWasAskedFor_data()
    {
        QTest::addColumn<int>("asked");
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("reply");
        QTest::addColumn<QString>("events");
        QTest::addColumn<int>("stillAsked");
        const auto row = [](const char *name, int asked, const QString &list, int reply, const QString &events,
                            int stillAsked) { QTest::newRow(name) << asked << list << reply << events << stillAsked; };
        const QString internal = R"([{"path": "/usr/data/local/a.gcode"}])";
        const QString usb = R"([{"path": "/tmp/udisk1/a.gcode"}])";
        row("internal", InternalStorage, internal, 0, "list A 1, update A", InternalStorage);
        row("USB", UsbStorage, usb, 0, "list A 0, update A", UsbStorage);
        // The paths in the list tell which storage it describes; a list of the other one is not
        // announced as the answer, and the request stays open.
        row("the other storage", UsbStorage, internal, 0, "update A", UsbStorage);
        row("not asked for", NoStorage, usb, 0, "update A", NoStorage);
        // Without any path there is nothing to tell the storage by, so no list is announced.
        row("no files", UsbStorage, "[]", 0, "update A", UsbStorage);
        // A list that is not an array ends the request and also suppresses the update, whatever
        // the reply code.
        row("an object", UsbStorage, "{}", 8, "", NoStorage);
        row("unreadable", UsbStorage, "[{", 0, "", NoStorage);
        // An empty text with reply 8 means a self check: the request ends and the remaining time
        // is asked for.
        row("self check", InternalStorage, "", 8, "ask time A", NoStorage);
        row("self check, not asked", NoStorage, "", 8, "", NoStorage);
    }

    void aFileListGoesWhereItWasAskedFor()
    {
        QFETCH(int, asked);
        QFETCH(QString, list);
        QFETCH(int, reply);

        m_api->fileListQueryType = asked;
        fold(fileList(list, reply));
        QTEST(m_events.join(", "), "events");
        QTEST(m_api->fileListQueryType, "stillAsked");
        // A list may be stored only where it was announced: mode 1 is the internal storage, mode 0
        // the USB one, and the other field stays empty.
        QCOMPARE(m_printer->deviceLocalFileList.toString(), m_events.contains("list A 1") ? list : "");
        QCOMPARE(m_printer->deviceUsbFileList.toString(), m_events.contains("list A 0") ? list : "");
    }

    void theSelfCheckIsShownOnceAndTheFoldGoesOn()
    {
        reportSelfCheck();
        QString shown;
        QVERIFY(foldRemainingTime([&](control::MessageDialog *dialog) {
            shown = dialog->text();
            // A nested fold while the dialog is open; it accounts for the first of the two "update
            // A" entries.
            fold({});
            dialog->reject();
        }));
        QVERIFY(shown.startsWith("Running diagnostics Estimated time remaining: "));
        // Set by the 1028 notice in the same fold, so the rest of A's notices was handled after
        // the dialog closed.
        QVERIFY(m_printer->onlined);
        QCOMPARE(m_events, QStringList({"update A", "update A", "update B"}));

        // The same remaining time opens no second dialog, because the self check has been shown
        // already.
        QVERIFY(!foldRemainingTime([](QDialog *dialog) { dialog->reject(); }));
    }

    void aPrinterRemovedDuringTheSelfCheckIsNotAnnounced()
    {
        reportSelfCheck();
        QVERIFY(foldRemainingTime([&](QDialog *dialog) {
            m_api->getDeviceObjectListRef().removeFirst();
            // Gives up the test's own reference as well, so that it does not keep the removed
            // printer alive for the fold.
            m_printer.clear();
            dialog->reject();
        }));
        QCOMPARE(m_events, QStringList("update B"));
    }

    void mayBeDestroyedDuringTheSelfCheck()
    {
        reportSelfCheck();
        // The LoginApi is destroyed while its own slot is still on the stack; the slot must return
        // without another signal and leave no dialog behind.
        QVERIFY(foldRemainingTime([&](QDialog *) { m_api.reset(); }));
        QVERIFY(m_events.isEmpty());
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void mayBeDestroyedByAReceiver()
    {
        // Connected after the recorder from init(), so "update A" is noted before the sender
        // disappears; B must then not be announced.
        connect(m_api.get(), &LoginApi::updateDeviceObjectSignal, this, [this] { m_api.reset(); });
        m_api->updateMqttDataSlot({{"A", {}}, {"B", {}}});
        QCOMPARE(m_events, QStringList("update A"));
    }
};

TV_TEST_MAIN(TestNoticeFold)
#include "tst_noticefold.moc"
