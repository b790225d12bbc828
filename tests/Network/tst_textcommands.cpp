/*
 * Runs the controller through its text commands, as the slicer would, and calls directly the
 * members that no command reaches. Each test gets a new Rig, while the sandbox world with its
 * cloud and printer serves them all. serve() passes a command in, and the answers collect in
 * m_sent, where tests compare them whole, so an unexpected message fails too. Effects that go
 * through the network or another process are waited for with eventually().
 */
#include "Control/loginwidget.h"
#include "Http/qhttpsdownload.h"
#include "Network/qnetliveworker.h"
#include "Screens/choosedevice.h"
#include "Socket/QMainSocket2.h"
#include "tests/Network/rig.h"
#include "tests/Socket/networkside.h"

#include <QRegularExpression>
#include <QTimer>

using namespace Sandbox;
using namespace Testing;

/// The controller as a separate network application would run it, and its members that no host message reaches.
class TestTextCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        World::Plan plan;
        plan.printers = {{"Workshop"}};
        QVERIFY(m_world.start(plan));
    }

    void init()
    {
        m_rig = std::make_unique<Rig>();
        m_controller = m_rig->controller.get();
        m_sent.clear();
        connect(m_controller, &QNetworkObject::sendMessageToKestrafabSignal,
                [this](const QString &text) { m_sent << text; });
    }

    void cleanup()
    {
        // The installer's path comes from the rig's api, so the file has to go before the rig
        // does. Left behind, it could be taken for a finished download by a later test.
        QFile::remove(installerPath());
        m_rig.reset();
    }

    void talksToTheSlicerOverTheChannel()
    {
        NetworkSide network;
        // Joins the controller to the network's end of the channel in both directions; m_sent goes
        // on recording the answers alongside.
        connect(&network.source, &CommonInterface::sigReceiveMsg, m_controller, &QNetworkObject::cmdSocketHandle);
        connect(m_controller, &QNetworkObject::sendMessageToKestrafabSignal, &network.source,
                &CommonInterface::sendMsg);
        QMainSocket2 slicer;
        const QSignalSpy windowRequests(&slicer, &QMainSocket2::displayKestrafabMainWindow);
        // Messages can pass only once the slicer's replica is connected to its source.
        QVERIFY(eventually([&] { return slicer.getState() == QRemoteObjectReplica::Valid; }));

        // A heartbeat with a surplus field gets no answer. The others come back with their number
        // and a 0 added, so "SOCKET_CMD_HEARTBEAT,2" returns as "SOCKET_CMD_HEARTBEAT,2,0".
        for (const char *text : {"SOCKET_CMD_HEARTBEAT,1,extra", "SOCKET_CMD_HEARTBEAT,2", "SOCKET_CMD_HEARTBEAT,3"})
            slicer.sendData(text);
        slicer.loginWidgetDisplay(4, 99);
        QVERIFY(eventually([&] { return m_sent.size() >= 4; }));
        const QString windowId = QString::number(m_rig->window->winId());
        QCOMPARE(m_sent, QStringList({"SOCKET_CMD_NETWORK_MAINWINDOW_WID," + windowId, "SOCKET_CMD_HEARTBEAT,2,0",
                                      "SOCKET_CMD_HEARTBEAT,3,0", "SOCKET_CMD_LOGIN_WIDGET_DISPLAY,4,99,0"}));

        emit m_rig->window->backActionTriggered(false);
        QVERIFY(eventually([] { return logText().contains("Ctl Widget Hide."); }));
        QCOMPARE(windowRequests.first().first(), true);
    }

    void asksTheSlicerForItsDialogs()
    {
        // Invoking by name reaches a slot whatever its access, but a misspelt name shows up only
        // at run time, here as an absent message.
        QMetaObject::invokeMethod(m_controller, "sendMessageBoxDialog2Kestrafab", Q_ARG(QString, "Hello"));
        QMetaObject::invokeMethod(m_controller, "sendDialog2Kestrafab", Q_ARG(int, 42));
        QCOMPARE(m_sent, QStringList({"SOCKET_CMD_MESSAGEBOX,Hello,2097152", "SOCKET_CMD_KESTRAFAB_DIALOG,42"}));
    }

    void logsWhatTheChannelsHostReports()
    {
        QRemoteObjectHost host;
        connect(&host, &QRemoteObjectNode::error, m_controller, &QNetworkObject::hostError);
        connect(&host, &QRemoteObjectNode::heartbeatIntervalChanged, m_controller,
                &QNetworkObject::hostHeartBeatInterval);

        // The unknown scheme makes the host refuse the address and emit its error signal, which
        // hostError() logs.
        QVERIFY(!host.setHostUrl(QUrl("nowhere:interfaces")));
        host.setHeartbeatInterval(700);
        m_controller->remoteObjectAdded({"Interfaces1", {}});

        for (const char *line : {"ErrorCode: HostUrlInvalid", "heartBeatCount: 700", "Interfaces1"})
            QVERIFY2(logText().contains(line), line);
    }

    void reportsADownloadOnceHoweverOftenItWasAskedFor()
    {
        cloud().offerUpdate({"1.3.0", "an installer", {}, false});
        const QSignalSpy announcements(m_controller, &QNetworkObject::haveNewVersionSignal);
        const QSignalSpy reports(m_controller, &QNetworkObject::selectFromUpdateSignal);
        // The first report puts the downloader back into its automatic mode, so a repeat would come as one of these.
        const QSignalSpy repeats(m_controller, &QNetworkObject::autoUpdateCmdFeedbackSignal);
        auto *downloader = m_controller->findChild<QHttpsDownload *>();

        int checks = 0;
        // Three requests for the same update, each announced before the next goes out. The version
        // in the last one also becomes the application's version, checked at the end.
        for (const char *command : {"AUTO_UPDATE_TEST,1", "AUTO_UPDATE_TEST,2", "SELECT_FROM_UPDATE,3,V1.0.0"}) {
            serve(command);
            ++checks;
            QVERIFY(eventually([&] { return announcements.size() == checks; }));
        }
        // Ends the download by hand; the three requests must still share one report.
        downloader->closeDownload();

        QCOMPARE(reports.size(), 1);
        QCOMPARE(repeats.size(), 0);
        QCOMPARE(m_rig->api->getAppVersion(), "V1.0.0");
    }

    void switchesThePeriodicCheck()
    {
        cloud().offerUpdate({"1.3.0", "an installer", {}, false});
        const QSignalSpy announcements(m_controller, &QNetworkObject::haveNewVersionSignal);
        QTimer *timer = periodicTimer();
        QVERIFY(timer && timer->isActive());

        // The last field is the switch: 0 stops the timer, 1 starts it again. Switching on also
        // checks at once, which gives the first announcement.
        serve("AUTO_SELECT_FROM_UPDATE,1,V1.0.0,0");
        QVERIFY(!timer->isActive());
        serve("AUTO_SELECT_FROM_UPDATE,2,V1.0.0,1");
        QVERIFY(timer->isActive() && m_controller->findChild<QHttpsDownload *>()->getAutoDownload());
        QVERIFY(eventually([&] { return announcements.size() == 1; }));

        // A periodic check only announces, whatever the host asked for last.
        m_controller->autoUpdate("V1.0.0", 2, false, false, false, false);
        // The real interval is half an hour, so the timer is made to fire once, on the next pass
        // of the event loop.
        timer->setSingleShot(true);
        timer->start(0);
        QVERIFY(eventually([&] { return announcements.size() == 2; }));

        // The single shot has left the timer idle; it has to run again for the stop to prove
        // anything.
        timer->start(patience);
        m_controller->stopAutoCheckServerVersion();
        QVERIFY(!timer->isActive());
    }

    void letsALateOfferSpoilNoDownload()
    {
        cloud().offerUpdate({"1.3.0", QByteArray(300'000, 'x'), {}, false});
        // Stalled downloads keep the partial file in place until release(), which leaves time for
        // the late offer to arrive in between.
        cloud().spoilDownloads(QVector(4, Cloud::DownloadFault::Stalled).toList());
        const QSignalSpy reports(m_controller, &QNetworkObject::selectFromUpdateSignal);
        const QString partial = installerPath() + "_temp";
        m_controller->manualUpdate("V1.0.0", 2, false);
        QVERIFY(eventually([&] { return QFile::exists(partial); }));

        // Handles an offer while the download is under way; it must not remove the partial file or
        // start over.
        m_controller->commandHandler(SELECT_CMD_TYPE_OTA_INFORMATION);

        QVERIFY(QFile::exists(partial));
        cloud().release(CloudPath::installer);
        QVERIFY(eventually([&] { return !reports.isEmpty(); }));
        QCOMPARE(reports.first().last(), 1);
    }

    void printsAndListsOnlyWhenSignedIn()
    {
        // Signed out, this command gets no answer, and the next one opens the login window instead
        // of the chooser, keeping the print request and its file name for later.
        serve("PRINT_CTRL_WIDGET_DISPLAY,1");
        serve("DEVICELIST_WIDGET_DISPLAY,2,/prints/cube.gcode");
        QVERIFY(m_sent.isEmpty() && !m_rig->host.findChild<ChooseDevice *>());
        QVERIFY(m_rig->host.findChild<LogInWidget *>()->m_aKeyPrintPending);
        QCOMPARE(m_rig->api->getCurrentTransferFileName(), "/prints/cube.gcode");
        QVERIFY(User::find("LogInWidget"));
        serve("LOGINWIDGET_HIDE,");
        QVERIFY(!User::find("LogInWidget"));

        QVERIFY(m_rig->signIn(m_world));
        // The same command now leads to the chooser, and no answer goes out for it: m_sent holds
        // only the reply to the command after it.
        serve("DEVICELIST_WIDGET_DISPLAY,3,/prints/vase.gcode");
        QVERIFY(eventually([&] { return m_rig->host.findChild<ChooseDevice *>()->isVisible(); }));
        serve("PRINT_CTRL_WIDGET_DISPLAY,4");
        QCOMPARE(m_sent, QStringList("SOCKET_CMD_PRINT_CTRL_WIDGET_DISPLAY,4,0"));
    }

    void runsTheKillScriptWhenToldToClose()
    {
        // The script writes to a relative path, so finding the witness beside the application also
        // shows which folder it ran in.
        writeFile(besideApplication("kill.sh"), "echo ran > witness\n");

        // The surplus field makes the command invalid, so neither the exit flag nor the script may
        // react.
        serve("CLOSE_NETWORK_PROCESS,1,extra");
        QVERIFY(!m_controller->getExit());
        serve("CLOSE_NETWORK_PROCESS,1");

        QVERIFY(m_controller->getExit());
        QVERIFY(eventually([] { return readFile(besideApplication("witness")) == "ran\n"; }));
        QVERIFY(QNetworkObject::processIsRun("tst_textcommands"));
        // If the name were run as shell text, the "true" after the semicolon would succeed and
        // report a process that does not exist.
        QVERIFY(!QNetworkObject::processIsRun("tst_textcommands; true"));
    }

    void probeAnnouncesOnlyChanges()
    {
        QNetLiveWorker probe;
        const QSignalSpy changes(&probe, &QNetLiveWorker::netChanedSignal);
        QVERIFY(!probe.isHostOnLine(cloud().url(CloudPath::privacy), patience));
        cloud().holdNext(CloudPath::avatar);
        // The held reply cannot arrive within 50 ms, so the probe runs out of time. A direct probe
        // like this announces nothing.
        QVERIFY(!probe.isHostOnLine(cloud().url(CloudPath::avatar), 50));
        cloud().release(CloudPath::avatar);

        // On a busy machine a probe can run out of time.
        QVERIFY(eventually([&] { return probe.onTimeout(), probe.getLive(); }));
        // Two failures in a row must announce the loss only once.
        for (int time = 0; time < 2; ++time) {
            cloud().failNext(CloudPath::privacyPage, 503);
            probe.onTimeout();
        }

        QCOMPARE(QList<QVariantList>(changes), QList<QVariantList>({{true}, {false}}));
    }

    void replaysTheSignInWhenTheNetworkReturns()
    {
        // The network counts as present before the sign-in, so the later true is a return and not
        // the first report.
        m_controller->networkLiverWorkChangedSlot(true);
        QVERIFY(m_rig->signIn(m_world));
        m_controller->networkLiverWorkChangedSlot(false);
        QVERIFY(m_sent.isEmpty());

        m_controller->networkLiverWorkChangedSlot(true);

        QVERIFY(QRegularExpression("^SOCKET_CMD_LOGIN_INIT,\\d{10},0$").match(m_sent.join(' ')).hasMatch());
    }

    void asksForARegionsDomain()
    {
        int copies = 0;
        connect(m_controller, &QNetworkObject::setHttpSelectDataToMqttSignal, [&] { ++copies; });
        const ReplyMap replies = m_controller->getHttpsSelect()->getRecvList();
        // A reply without a code is stored, but it must not be passed on, so the number of copies
        // stays at 0.
        cloud().replaceNext(CloudPath::domain, Cloud::Reply::text("{}"));

        m_controller->selectCurrentCountryCode("DE");
        QVERIFY(eventually([&] { return replies->contains(SELECT_CMD_TYPE_DOMAIN); }));
        QCOMPARE(copies, 0);

        // Two dots alone would climb out of the domain path, and no request goes out for them.
        // That leaves two on record: the one for DE and the one below.
        m_controller->selectCurrentCountryCode("..");
        // Slash, question mark and hash are percent-encoded, so the whole text stays one path
        // segment and starts no query.
        m_controller->selectCurrentCountryCode("../v1?a#b");
        QVERIFY(eventually([&] { return copies > 0; }));
        QCOMPARE(cloud().requests(CloudPath::domain).size(), 2);
        QCOMPARE(cloud().requests(CloudPath::domain).last().target, "/domain/..%2Fv1%3Fa%23b");
    }

    void sendsTheStoredSignInAgainWithACaptchasAnswer()
    {
        m_rig->api->setAccount(m_world.account().email);
        m_rig->api->setPassword(m_world.account().password);

        // Only the captcha's id and answer are passed in; the account and password must come from
        // what the api has stored.
        m_controller->verificationLoginSlot("7", "k3x9");

        QVERIFY(eventually([&] { return !cloud().requests(CloudPath::login).isEmpty(); }));
        const QJsonObject body = cloud().requests(CloudPath::login).last().json();
        QCOMPARE(body["email"], m_world.account().email);
        QCOMPARE(body["captcha_id"], "7");
        QCOMPARE(body["answer"], "k3x9");
    }

    void asksForThePermissionOfTheCurrentPrinterIfThereIsOne()
    {
        // With no printer yet this sends nothing: the first request on record below already names
        // SN0001.
        m_controller->selectPrintPermission();
        QVERIFY(m_rig->signIn(m_world));
        m_controller->selectPrintPermission();

        QVERIFY(eventually([&] { return !cloud().requests(CloudPath::printPermission).isEmpty(); }));
        const Cloud::Request request = cloud().requests(CloudPath::printPermission).first();
        QCOMPARE(request.json(), QJsonObject({{"sn", "SN0001"}}));
        QVERIFY(request.header("X-Auth-Token").isEmpty());
    }

    void namesPrintEvents()
    {
        QCOMPARE(m_controller->getCurrentPrintEventStr(MQTT_PRINT_EVENT_DONE), "mqtt_print_event_e: Print's done");
        // A value outside the known events gives the prefix alone.
        QCOMPARE(m_controller->getCurrentPrintEventStr(mqtt_print_event_e(9)), "mqtt_print_event_e: ");
    }

private:
    Cloud &cloud() { return m_world.cloud(); }
    // The version in the name must match the 1.3.0 that the tests offer.
    QString installerPath() const { return m_rig->api->getKestrafabPath() + "/Slicer.Kestrafab_V1.3.0.dmg"; }
    void serve(const QString &command) { m_controller->cmdSocketHandle("SOCKET_CMD_" + command); }

    QTimer *periodicTimer() const
    {
        for (QTimer *timer : m_controller->findChildren<QTimer *>()) {
            // The interval is the only mark of this timer, so a test has to fetch it before
            // restarting it with another one. Without a match the result is null.
            if (timer->intervalAsDuration() == std::chrono::minutes(30))
                return timer;
        }
        return nullptr;
    }

    World m_world;
    std::unique_ptr<Rig> m_rig;
    // Owned by m_rig, so it may be used only between init() and cleanup().
    QNetworkObject *m_controller = nullptr;
    QStringList m_sent;
};

TV_TEST_MAIN(TestTextCommands)
#include "tst_textcommands.moc"
