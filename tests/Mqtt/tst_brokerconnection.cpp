/*
 * Checks how the messaging tool connects to the broker, tries again and leaves it, judged by the
 * states it reports and by the logs. init() makes a rig without signing in, so states holds the
 * whole sequence from the first attempt on. The tests queue calls to the tool, wait with reports()
 * or catchUp(), and then compare the sequence or the number of connection requests.
 */
#include "tests/Mqtt/messagingrig.h"

#include <QElapsedTimer>
#include <QTcpServer>

using namespace Testing;
using Tool = QMqttClientTool;
using States = QList<QMqttClient::ClientState>;

namespace {

constexpr auto Disconnected = QMqttClient::Disconnected;
constexpr auto Connecting = QMqttClient::Connecting;
constexpr auto Connected = QMqttClient::Connected;

int connectRequests()
{
    // Counts attempts by a text that is logged with each of them. Callers compare the number with
    // one taken earlier.
    return logText().count("hostName: ");
}

} // namespace

class TestBrokerConnection : public QObject
{
    Q_OBJECT

    std::unique_ptr<MessagingRig> m_rig;

    bool reports(int count) const
    {
        // More states than asked for are accepted, so tests that may see further attempts compare
        // just the first ones.
        return eventually([&] { return m_rig->states.size() >= count; });
    }

    /// Runs the action in the tool's thread when a disconnection is reported: what it queues waits out the pause.
    void onDisconnection(const std::function<void()> &action) const
    {
        // Without a context object, Qt calls this directly in the emitting thread, the tool's. The
        // action is captured by value because the parameter is gone by the time the signal comes.
        const auto react = [action](QMqttClient::ClientState state) {
            if (state == Disconnected)
                action();
        };
        connect(&m_rig->tool, &Tool::mqttConnectChangedSignal, react);
    }

private slots:
    void initTestCase() { writeMessagingSettings(); }
    void init() { m_rig = std::make_unique<MessagingRig>(); }
    void cleanup() { m_rig.reset(); }

    void theSubscriptionsAreBackAfterABrokerRestart()
    {
        QVERIFY(m_rig->signIn());
        QCOMPARE(m_rig->tool.getClientState(), Connected);

        m_rig->broker.stop();
        QVERIFY(reports(3));
        // Looks at the first three states alone, since a new attempt may already have added
        // another.
        QCOMPARE(m_rig->states.mid(0, 3), States({Connecting, Connected, Disconnected}));
        // The printers must have noticed the loss too. Otherwise hearsBothPrinters() could take
        // their old connections for new ones and publish into nothing.
        QVERIFY(eventually([&] { return !m_rig->first->isConnected() && !m_rig->second->isConnected(); }));

        QVERIFY(m_rig->broker.start());
        QVERIFY(m_rig->hearsBothPrinters());
        QCOMPARE(m_rig->states.last(), Connected);
    }

    void aRefusedConnectionIsTriedAgainAfterAPause()
    {
        QElapsedTimer clock;
        clock.start();
        ConnectInfo info = m_rig->connectInfo();
        info.password = "guess";
        m_rig->call(&Tool::loginStatusChanged, true);
        m_rig->call(&Tool::connectServer, info);

        QVERIFY(reports(4));
        // Two attempts give four states, and the pause between them accounts for at least 3000 ms.
        QVERIFY(clock.elapsed() >= 3000);
        QCOMPARE(m_rig->states.mid(0, 4), States({Connecting, Disconnected, Connecting, Disconnected}));
        QVERIFY(logText().contains("NotAuthorized."));
    }

    void withoutACertificateThereIsNoAttempt()
    {
        ConnectInfo info = m_rig->connectInfo();
        // The rig has put ca.crt beside the application, which this pattern would match, so the
        // test also shows that the name is not expanded.
        info.sslCerts = "*.crt";
        m_rig->call(&Tool::loginStatusChanged, true);
        m_rig->call(&Tool::connectServer, info);
        // The first round serves the calls queued here; whatever those calls queued themselves
        // lies behind its marker and is served by the second.
        QVERIFY(m_rig->catchUp() && m_rig->catchUp());
        QCOMPARE(m_rig->states, States());
    }

    void aPendingReconnectionYieldsToSignOut()
    {
        QVERIFY(m_rig->signIn());
        const int before = connectRequests();
        // The sign-out enters the queue while the disconnection is being reported, so it is
        // waiting there when the reconnection falls due.
        onDisconnection([this] { m_rig->call(&Tool::loginStatusChanged, false); });
        m_rig->call(&Tool::disconnectServer);

        QVERIFY(reports(3));
        QVERIFY(m_rig->catchUp() && m_rig->catchUp());
        QCOMPARE(connectRequests(), before);
        QCOMPARE(m_rig->tool.getClientState(), Disconnected);
    }

    void aPendingReconnectionLeavesANewConnectionAlone()
    {
        QVERIFY(m_rig->signIn());
        const int before = connectRequests();
        // Connecting while connected first drops the old connection. That disconnection must not
        // lead to a reconnection on top of the requested one, hence five states and a single new
        // request.
        m_rig->call(&Tool::connectServer, m_rig->connectInfo());

        QVERIFY(reports(5));
        QVERIFY(m_rig->catchUp() && m_rig->catchUp());
        QCOMPARE(m_rig->states, States({Connecting, Connected, Disconnected, Connecting, Connected}));
        QCOMPARE(connectRequests(), before + 1);
    }

    void signingOutLeavesTheBrokerOrAbandonsTheAttempt()
    {
        QVERIFY(m_rig->signIn());
        m_rig->call(&Tool::loginStatusChanged, false);
        QVERIFY(m_rig->catchUp() && m_rig->catchUp());
        QCOMPARE(m_rig->tool.getClientState(), Disconnected);

        // Accepts the TCP connection at system level but does not answer, which keeps the tool in
        // the Connecting state until it is told to stop.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        ConnectInfo info = m_rig->connectInfo();
        info.port = silent.serverPort();
        m_rig->call(&Tool::loginStatusChanged, true);
        m_rig->call(&Tool::connectServer, info);
        QVERIFY(reports(3) && eventually([&] { return silent.hasPendingConnections(); }));

        m_rig->call(&Tool::loginStatusChanged, false);
        QVERIFY(m_rig->catchUp() && m_rig->catchUp());
        QCOMPARE(m_rig->tool.getClientState(), Disconnected);
        // Neither sign-out adds a Disconnected entry, although getClientState() returns that state
        // after both.
        QCOMPARE(m_rig->states, States({Connecting, Connected, Connecting}));
    }

    void theOtherParameterRecordConnectsWithItsKeepAlive()
    {
        const ConnectInfo info = m_rig->connectInfo();
        // The port is 65,536 too high and must be cut to 16 bits: 1883 would arrive as 67,419 and
        // become 1883 again. The client name "me" and the keep-alive of 77 reappear in the
        // broker's log as "me" and "k77".
        m_rig->call(&Tool::mqttParamsChangedSlot,
                    MqttParam{info.hostName, info.port + 65'536, info.usrName, info.password, "me", 77, info.sslCerts});
        QVERIFY(eventually([&] { return m_rig->tool.getClientState() == Connected; }));
        QVERIFY(m_rig->broker.log().contains("as me (p2, c1, k77, u'user')"));
    }
};

TV_TEST_MAIN(TestBrokerConnection)
#include "tst_brokerconnection.moc"
