/*
 * Runs the command channel against a real host of the other side, both within this process.
 * Commands go out as comma-separated texts that NetworkSide collects, and texts sent from there
 * come back as signals of QMainSocket2. Delivery is asynchronous, so the tests wait with
 * eventually() before they compare. Further tests restart the other side and hand the channel to
 * the heartbeat thread.
 */
#include "Socket/HeartBeatThead.h"
#include "Socket/QMainSocket2.h"
#include "tests/Socket/networkside.h"
#include "tests/support/testing.h"

#include <QMetaMethod>

#include <list>

using namespace Testing;

class TestCommandChannel : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_network = std::make_unique<NetworkSide>();
        m_channel.reset(new QMainSocket2);
        // Tests may send at once because the replica is already valid here.
        QVERIFY(becomesValid());
    }

    void cleanup()
    {
        // Ends the channel before its host. After the heartbeat test the pointer is already empty,
        // and the reset does nothing.
        m_channel.reset();
        m_network.reset();
    }

    void sendsEachCommand()
    {
        // The differing first numbers reveal a command that mixes up its arguments.
        // 18446744073709551615 is the largest unsigned 64-bit number and 5000000000 does not fit
        // into 32 bits, so a narrower type on the way would change them. The "%1" in the file name
        // would be replaced if the text were put together by repeated calls of QString::arg().
        m_channel->loginInit(1);
        m_channel->loginWidgetDisplay(2, 18446744073709551615ULL);
        m_channel->selectPrintDisplay(3);
        m_channel->selectFromUpdate(4, "V1.2.0");
        m_channel->autoUpdateCmd(5, "V1.2.0", 1);
        m_channel->sendFile("/prints/100%1 cube.gcode", 6);
        m_channel->displayDeviceListWidget(7, "/prints/cube.gcode");
        m_channel->closeNetworkProcess(5000000000);
        m_channel->printCtrlWidgetDisplay(9);
        m_channel->loginWidgetHide();

        // The number comes first in the text even where the method takes it last, as sendFile()
        // does. A command without arguments still ends with its comma.
        const QStringList expected = {
            "SOCKET_CMD_LOGIN_INIT,1",
            "SOCKET_CMD_LOGIN_WIDGET_DISPLAY,2,18446744073709551615",
            "SOCKET_CMD_SELECT_PRINT_DISPLAY,3",
            "SOCKET_CMD_SELECT_FROM_UPDATE,4,V1.2.0",
            "SOCKET_CMD_AUTO_SELECT_FROM_UPDATE,5,V1.2.0,1",
            "SOCKET_CMD_SEND_FILE,6,/prints/100%1 cube.gcode",
            "SOCKET_CMD_DEVICELIST_WIDGET_DISPLAY,7,/prints/cube.gcode",
            "SOCKET_CMD_CLOSE_NETWORK_PROCESS,5000000000",
            "SOCKET_CMD_PRINT_CTRL_WIDGET_DISPLAY,9",
            "SOCKET_CMD_LOGINWIDGET_HIDE,",
        };
        QVERIFY(eventually([&] { return m_network->received.size() >= expected.size(); }));
        QCOMPARE(m_network->received, expected);
    }

    void readsEachText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("raised");
        // The text without its common prefix also serves as the row's name.
        const auto row = [](const char *text, const QStringList &raised) {
            QTest::newRow(text) << "SOCKET_CMD_" + QString(text) << raised;
        };

        // The first field is the number of the command and the last its result. The path between
        // them is not passed on.
        row("SEND_FILE,7,/a,-1", {"sendFileFeedbackSignal 7 -1"});
        // 2147483648 is one more than an int can hold and "x" is no number. Both are read as 0,
        // and the signal is raised all the same.
        row("SEND_FILE,2147483648,/a,x", {"sendFileFeedbackSignal 0 0"});
        row("SELECT_PRINT_DISPLAY,7,3", {"selectPrintDisplayFeedbackSignal 7 3"});
        row("LOGIN_WIDGET_DISPLAY,7,99,3", {"loginWidgetDisplayFeedbackSignal 7 3"});
        row("CLOSE_NETWORK_PROCESS,7,3", {"closeNetworkProcessFBSignal 7 3"});
        row("SELECT_FROM_UPDATE,7,V2,/a,1", {"selectFromUpdateSignal 7 V2 /a 1"});
        row("AUTO_SELECT_FROM_UPDATE,7,V2,1,/a,-1", {"autoUpdateCmdFeedbackSignal 7 V2 1 /a -1"});
        row("DEVICELIST_WIDGET_DISPLAY,7,/a,3", {"displayDeviceListWidgetFeedbackSignal 7 3"});
        row("LOGIN_INIT,7,-1", {"loginInitFeedbackSignal 7 -1"});
        row("PRINT_CTRL_WIDGET_DISPLAY,7,0", {"displayKestrafabMainWindow false"});
        // This text and the next are answered as well as reported: the channel sends the same text
        // back with ",0" added.
        row("KESTRAFAB_WIDGET_DISPLAY,7",
            {"sigSendMsg SOCKET_CMD_KESTRAFAB_WIDGET_DISPLAY,7,0", "displayKestrafabMainWindow true"});
        row("NETWORK_MAINWINDOW_WID,42",
            {"sigSendMsg SOCKET_CMD_NETWORK_MAINWINDOW_WID,42,0", "recvNetworkMainWindowWid 42"});
        row("A_KEY_PRINT,", {"switchWidget2PrintCtlWidgetSignal"});
        row("MESSAGEBOX,Hello,2097152", {"messageBoxDialogDiasplaySignal Hello 2097152"});
        // A comma inside the message shifts the fields. " you" is then taken for the number, which
        // gives 0, and the real number is ignored.
        row("MESSAGEBOX,Hello, you,2097152", {"messageBoxDialogDiasplaySignal Hello 0"});
        row("KESTRAFAB_DIALOG,42", {"kestrafabDialogDiaplaySignal 42"});
        // These raise nothing: the command is unknown or in lower case, or at least one field is
        // missing. SEND_FILE, for example, needs a number, a path and a result, but has just two
        // fields here.
        for (const char *ignored : {"HEARTBEAT", "heartbeat,7", "SEND_FILE,7,0", "SELECT_FROM_UPDATE,7,V2,/a",
                                    "AUTO_SELECT_FROM_UPDATE,7,V2,1,/a", "MESSAGEBOX,Hello", "UNKNOWN,7,0"})
            row(ignored, {});
    }

    void readsEachText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, raised);
        // A list builds each spy in place and never moves it, which a QSignalSpy would not allow.
        std::list<QSignalSpy> spies;
        const QMetaObject &meta = QMainSocket2::staticMetaObject;
        // The meta-object lists a class's signals before its other methods, so the loop starts
        // behind the inherited methods and stops at the first that is no signal. A new signal is
        // watched without a change here.
        for (int index = meta.methodOffset(); meta.method(index).methodType() == QMetaMethod::Signal; ++index)
            spies.emplace_back(m_channel.data(), meta.method(index));

        // Texts keep their order, so the second shows that the first has been dealt with.
        const QSignalSpy fence(m_channel.data(), &QMainSocket2::kestrafabDialogDiaplaySignal);
        m_network->source.sendMsg(text);
        m_network->source.sendMsg("SOCKET_CMD_KESTRAFAB_DIALOG,-5");
        QVERIFY(eventually([&] { return fence.contains({-5}); }));

        // Each entry is a signal's name and its arguments, joined by spaces. They are gathered spy
        // by spy, so the expected lists follow the order in which the signals are declared, not
        // the order in which they were raised.
        QStringList seen;
        for (const QSignalSpy &spy : spies) {
            for (const QVariantList &arguments : spy)
                seen << (QStringList(spy.signal().split('(').first()) + QVariant(arguments).toStringList()).join(' ');
        }
        // Takes out the fence's own signal only. The row that sends 42 through the same signal
        // keeps its entry.
        seen.removeOne("kestrafabDialogDiaplaySignal -5");
        QCOMPARE(seen, raised);
    }

    void survivesARestartOfTheOtherSide()
    {
        const QSignalSpy beats(m_channel.data(), &QMainSocket2::heartBeatFeedbackSignal);
        // The first heartbeat from the other side makes the channel send its login command.
        m_network->source.sendMsg("SOCKET_CMD_HEARTBEAT,1,0");
        QVERIFY(eventually([&] { return !m_network->received.isEmpty(); }));
        QVERIFY(m_network->received.first().startsWith("SOCKET_CMD_LOGIN_INIT,"));

        const QSignalSpy changes(m_channel.data(), &QMainSocket2::stateChangedSignal);
        m_network.reset();
        // The loss has to be noticed before a new host appears. Otherwise becomesValid() could be
        // satisfied by the state of the old connection.
        QVERIFY(eventually([&] { return !changes.isEmpty(); }));
        m_network = std::make_unique<NetworkSide>();
        QVERIFY(becomesValid());

        m_network->source.sendMsg("SOCKET_CMD_HEARTBEAT,2,0");
        QVERIFY(eventually([&] { return beats.size() >= 2; }));
        m_channel->sendData("first");
        m_channel->sendData("second");
        QVERIFY(eventually([&] { return m_network->received.contains("second"); }));
        // The exact list shows that the second heartbeat brought no further login command, and
        // that texts sent after the restart arrive once and in order.
        QCOMPARE(m_network->received, QStringList({"first", "second"}));
        // One signal for each heartbeat: connecting again must not double the channel's
        // connections.
        QCOMPARE(beats.size(), 2);
    }

    void heartBeatThreadBeatsAndAsksTheOtherSideToClose()
    {
        auto thread = std::make_unique<HeartBeatThread>();
        // Hands the channel over and leaves m_channel empty, so the test keeps no share in it
        // while the thread works.
        thread->setChannel(std::exchange(m_channel, {}));
        thread->start();
        QVERIFY(eventually([&] { return !m_network->received.isEmpty(); }));
        QVERIFY(m_network->received.first().startsWith("SOCKET_CMD_HEARTBEAT,"));

        // Answers as the network application does, by returning the heartbeat with ",0" added. The
        // log then has to show the count of unanswered beats at 0.
        m_network->source.sendMsg(m_network->received.first() + ",0");
        QVERIFY(eventually([] { return logText().contains("HeartBeat Feedback  Count:0"); }));

        // Destroying the thread has to get the closing command out before the channel goes.
        thread.reset();
        QVERIFY(eventually([&] { return !m_network->received.filter("SOCKET_CMD_CLOSE_NETWORK_PROCESS,").isEmpty(); }));
    }

private:
    bool becomesValid() const
    {
        return eventually([this] { return m_channel->getState() == QRemoteObjectReplica::Valid; });
    }

    std::unique_ptr<NetworkSide> m_network;
    QSharedPointer<QMainSocket2> m_channel;
};

TV_TEST_MAIN(TestCommandChannel)
#include "tst_commandchannel.moc"
