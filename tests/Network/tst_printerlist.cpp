/*
 * Drives the controller with ready-made list replies and checks what becomes of the printers, the
 * current printer, the notices and the chooser. A ListRig is signed in and handed a first list;
 * tests then pass further replies through list() and read the outcome from the api, the window and
 * recorded signals. The chooser tests call aKeyPrint() first, because it is the next good list
 * after such a request that opens the chooser.
 */
#include "tests/Network/rig.h"

#include <QPushButton>

using namespace Testing;
using Sandbox::User;

namespace {

/// A "-" stands for a station without a serial number.
QVariantMap listOf(const QString &serials, const QVariantMap &details = {})
{
    QVariantList stations;
    for (const QChar serial : serials) {
        QVariantMap station{{"station_name", "Printer " + QString(serial)}, {"mqtt_status", 1}};
        // The field is left out altogether, not sent empty.
        if (serial != '-')
            station["station_sn"] = QString(serial);
        // Details go in last and replace a default of the same name, so {"mqtt_status", 0} yields
        // a station that is offline.
        station.insert(details);
        stations << station;
    }
    return {{"code", 0}, {"data", stations}};
}

/// Signed in without a token, so that nothing is sent.
struct ListRig : Rig
{
    explicit ListRig(const QString &serials)
    {
        controller->loginStateSlot(true);
        list(listOf(serials));
    }

    void list(const QVariantMap &reply) const { receive(SELECT_CMD_TYPE_DEVICE_LIST, reply); }
    void show(const QString &sn) const { window->setCurrentIndex(sn); }
    // An empty text stands for no current printer, as the "none left" row expects.
    QString current() const { return api->getCurrentDeviceObject() ? api->getCurrentDeviceObject()->sn : QString(); }

    QString serials() const
    {
        QString serials;
        // Joined in the list's own order, so comparing the text checks the sorting too.
        for (const DeviceObjectPtr &printer : api->getDeviceObjectListRef())
            serials += printer->sn;
        return serials;
    }
};

} // namespace

class TestPrinterList : public QObject
{
    Q_OBJECT

private slots:
    void printersAreComparedBySerial_data()
    {
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("current");
        const auto row = [](const char *name, const char *listed, const char *expected, const char *current) {
            QTest::newRow(name) << listed << expected << current;
        };
        // Every row starts from "ABC" with B on show. The list is kept sorted whatever the order
        // of the reply, so "DABC" gives "ABCD", and B stays current.
        row("one added", "DABC", "ABCD", "B");
        row("one replaced", "ABD", "ABD", "B");
        row("another removed", "AB", "AB", "B");
        row("the first removed", "CB", "BC", "B");
        // Without B the first printer of the sorted list takes over: "CA" is sorted to "AC" and A
        // becomes current.
        row("the current one removed", "CA", "AC", "A");
        row("all replaced", "XY", "XY", "X");
        row("a station without a serial", "A-BC", "ABC", "B");
        row("listed twice", "ABCDD", "ABCD", "B");
        row("none left", "", "", "");
    }

    void printersAreComparedBySerial()
    {
        QFETCH(QString, listed);
        QFETCH(QString, expected);
        QFETCH(QString, current);
        const ListRig rig("ABC");
        rig.show("B");
        // Created after the first list, so it records only what the second one causes.
        const QSignalSpy forgotten(rig.controller.get(), &QNetworkObject::removeDeviceInfo);

        rig.list(listOf(listed, {{"station_name", "Renamed"}}));

        QCOMPARE(rig.serials(), expected);
        QCOMPARE(rig.current(), current);
        QCOMPARE(rig.window->shownDeviceSn(), current);
        for (const DeviceObjectPtr &printer : rig.api->getDeviceObjectListRef())
            QCOMPARE(printer->station_name, "Renamed");
        // Serials are one letter long here, so the length of the text is the number of printers,
        // and each must have exactly one entry in the store.
        QCOMPARE(rig.api->getMqttData().size(), expected.size());
        // A printer is forgotten exactly when it left the list: for "CA" that is B, but neither A
        // nor C.
        for (const QString sn : {"A", "B", "C"})
            QCOMPARE(forgotten.contains({sn}), !expected.contains(sn));
    }

    void aStationDescribesAndSeedsItsPrinter()
    {
        const ListRig rig("A");
        rig.api->setMqttData(
            {{"A", {{MQTT_CMD_PRINT_CONTROL, 1}, {MQTT_CMD_PRINT_SPEED, QVariantMap{{"value", 250}}}}}});
        const QVariantList parameters{QVariantMap{{"param_type", 1}, {"param_value", 4}},
                                      QVariantMap{{"param_type", 10000}, {"param_value", 2}}};

        rig.list(listOf("A", {{"station_model", "w3010"}, {"is_command", true}}));
        // This reply names another model and says nothing of is_command. The type and the flag
        // from the first reply must hold all the same, while mqtt_status 0 takes the printer
        // offline.
        rig.list(listOf("A", {{"station_model", "other"}, {"mqtt_status", 0}, {"params", parameters}}));
        QVERIFY(!rig.api->getMqttData()["A"].contains(MQTT_CMD_PRINT_CONTROL));
        // The store is handed back before the fields are read: the 250 put there ahead of both
        // lists has to come out as the printer's speed.
        rig.controller->mqttResponsedSlot(rig.api->getMqttData());

        const DeviceObjectPtr printer = rig.api->findDeviceObject("A");
        QCOMPARE(printer->deviceType, DeviceTypeW3010);
        QVERIFY(printer->is_command);
        QVERIFY(!printer->onlined);
        QCOMPARE(printer->deviceStatus, MQTT_PRINT_EVENT_PAUSED);
        QCOMPARE(printer->speed, 250);
    }

    // Otherwise a printer is never heard from when the broker connection comes up while the list is being handled.
    void theClientStoresEachPrinterBeforeItSubscribesIt()
    {
        const ListRig rig("");
        const QSignalSpy stores(rig.controller.get(), &QNetworkObject::setMqttDataSignal);
        QStringList subscribed;
        connect(rig.controller.get(), &QNetworkObject::setSubscribeSignal, this, [&](const QString &sn) {
            // Counts a serial only if the latest stored map already holds it at the moment of its
            // subscription. Before the first store the index is -1, for which value() gives an
            // empty map, so an early subscription is left out as well.
            if (stores.value(stores.size() - 1).value(0).value<MqttNoticeMap>().contains(sn))
                subscribed << sn;
        });
        rig.list(listOf("BA"));
        // Subscriptions follow the order of the reply, not the sorted list.
        QCOMPARE(subscribed, QStringList({"B", "A"}));
    }

    void aFailedOrGarbledListChangesNothing()
    {
        const ListRig rig("AB");
        rig.controller->aKeyPrint("cube.gcode", 0);
        // No reply at all, an error code, a code that is not a number, and data without a code
        // must each be refused.
        for (const QVariantMap &reply :
             {QVariantMap(), {{"code", 1}}, {{"code", "fine"}}, {{"data", QVariantList()}}}) {
            rig.list(reply);
            QCOMPARE(rig.serials(), "AB");
            QVERIFY(!User::find("ChooseDevice"));
        }
        // The refused replies have not used up the print request, so the first good list still
        // opens the chooser.
        rig.list(listOf("AB"));
        QVERIFY(User::find("ChooseDevice"));
    }

    void aNoticeWithAnIdShowsOncePerList()
    {
        ListRig rig("A");
        const QSignalSpy refreshes(rig.window, &MainWindow::refreshBtnSignal);
        // A notice for a hidden host is dropped without using up its id; otherwise "first", which
        // has the same one, would not appear.
        rig.host.hide();
        rig.controller->messageBox("out of sight", NOTICE_POWER_OFF);
        rig.host.show();

        // The same goes for a notice that comes while a dialog is open: its id stays free for
        // "another id" below.
        rig.user.whenShown("QDialog", [&](QWidget *dialog) {
            rig.controller->messageBox("behind another", NOTICE_NO_NETWORK);
            dialog->close();
        });
        rig.controller->messageBox("first", NOTICE_POWER_OFF);
        rig.controller->messageBox("repeated", NOTICE_POWER_OFF);
        rig.controller->messageBox("another id", NOTICE_NO_NETWORK);
        rig.controller->messageBox("no id");
        rig.controller->messageBox("no id");
        // A new list makes the ids usable again, which lets "after a list" through.
        rig.list(listOf("A"));
        rig.controller->messageBox("after a list", NOTICE_POWER_OFF);

        QCOMPARE(rig.user.messages(), QStringList({"first", "another id", "no id", "no id", "after a list"}));
        QCOMPARE(refreshes.size(), 5);
    }

    void closingTheChooserRestoresThePrinterOnShow()
    {
        ListRig rig("AB");
        rig.controller->aKeyPrint("cube.gcode", 0);
        rig.list(listOf("AB"));

        // Picking a row changes the current printer at once, before anything is printed, so
        // cancelling has to go back to A, the printer the window shows.
        QVERIFY(rig.user.pickRow("Printer B"));
        QCOMPARE(rig.current(), "B");
        QVERIFY(rig.user.click("Cancel"));
        QCOMPARE(rig.current(), "A");
    }

    void onlyAnIdleOnlinePrinterCanBeChosen()
    {
        ListRig rig("ABC");
        rig.controller->aKeyPrint("cube.gcode", 0);
        rig.list(listOf("ABC"));
        // The states change after the chooser has opened, so a pick has to go by the printer's
        // state at that moment.
        rig.api->findDeviceObject("A")->deviceStatus = MQTT_PRINT_EVENT_PAUSED;
        rig.api->findDeviceObject("B")->onlined = false;
        // A finished print counts as idle, so this printer can be chosen.
        rig.api->findDeviceObject("C")->deviceStatus = MQTT_PRINT_EVENT_DONE;
        auto *print = User::find("ChooseDevice")->findChild<QPushButton *>("m_printBtn");

        for (const char *unusable : {"Printer A", "Printer B"}) {
            QVERIFY(rig.user.pickRow(unusable));
            QVERIFY(!print->isEnabled());
        }
        // Each of the two unusable picks brings the message by itself, without a click on the
        // button.
        QCOMPARE(rig.user.messages().count("Failed to start the print. Try again."), 2);

        QVERIFY(rig.user.pickRow("Printer C"));
        QVERIFY(rig.user.click(print));
        QVERIFY(!User::find("ChooseDevice"));
        QCOMPARE(rig.window->shownDeviceSn(), "C");
        QCOMPARE(rig.current(), "C");
        QCOMPARE(rig.api->getCurrentDeviceObject()->printMode, HostSlicedFile);
    }

    void theChooserPrintsTheLastSlicedFileAndNoOther()
    {
        ListRig rig("AB");
        const QVariantMap printers = listOf("AB", {{"is_command", true}});
        rig.api->onlinedChanged(true);
        rig.controller->aKeyPrint("/cube.gcode", 0);
        rig.list(printers);
        // The chooser is already open for the cube; the newer request must replace its file.
        rig.controller->aKeyPrint("/vase.gcode", 0);
        // A start made past the chooser must not change what the chooser prints. The spy is
        // created afterwards, so this start is not among those compared.
        emit rig.api->printCtrlLoaclComputerGcodeSignal("A", "/local.gcode");
        const QSignalSpy starts(rig.api.data(), &LoginApi::printCtrlLoaclComputerGcodeSignal);

        QVERIFY(rig.user.pickRow("Printer B"));
        QVERIFY(rig.user.click(User::find("ChooseDevice")->findChild<QPushButton *>("m_printBtn")));
        QCOMPARE(QList<QVariantList>(starts), QList<QVariantList>({{"B", "/vase.gcode"}}));

        // The print request is used up by now, so an ordinary refresh of the list opens nothing.
        rig.list(printers);
        QVERIFY(!User::find("ChooseDevice"));
    }

    void anAccountWithoutPrintersGetsANoticeAndNoChooser()
    {
        const ListRig rig("");
        rig.controller->aKeyPrint("cube.gcode", 0);
        // An empty list with code 0 is a valid answer, unlike the refused replies above, and so it
        // leads to a notice.
        rig.list(listOf(""));
        QVERIFY(rig.user.readsMessage("No printer available."));
        QVERIFY(!User::find("ChooseDevice"));
    }

    void withoutTheCloudsKeyNoPasswordIsSent()
    {
        const Rig rig;
        const QSignalSpy errors(rig.api.data(), &LoginApi::loginCountErrorSignal);
        const QSignalSpy button(rig.controller.get(), &QNetworkObject::loginBtnEnbaleSignal);
        rig.controller->selectLoginSlot("maker@example.com", "secret");
        QCOMPARE(errors.size(), 1);
        // The button has to come back on, or the user could not try again.
        QCOMPARE(button.last().first(), true);
        QVERIFY(logText().contains("cloud/publicKey"));
    }
};

TV_TEST_MAIN(TestPrinterList)
#include "tst_printerlist.moc"
