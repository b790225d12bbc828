/*
 * Runs the MQTT client against a real broker over TLS: exchange of messages, failed and abandoned
 * connections, a lost broker, a flood, and destruction at awkward moments. Results reach the
 * client's own thread through its event loop, so some tests wait with events being served and
 * others block the thread on purpose. Certificates and broker are shared by all tests, so one that
 * stops the broker must start it again.
 */
#include "mqtt/qmqttclient.h"

#include "sandbox/base/broker.h"
#include "sandbox/base/certificates.h"
#include "tests/support/testing.h"

#include <QSslConfiguration>
#include <QTcpServer>
#include <QThread>

using namespace Testing;
using Sandbox::Broker;
using Sandbox::Certificates;

namespace {

enum class Fault { WrongPassword, ForeignAuthority, WrongHostName, RefusedPort, NoAuthority };

const Broker::Passwords passwords{{"user", "secret"}};

void start(QMqttClient &client, quint16 port, const QString &caFile, const QString &password = "secret")
{
    client.setHostname(Broker::host());
    client.setPort(port);
    client.setUsername("user");
    client.setPassword(password);
    QSslConfiguration configuration;
    configuration.setCaCertificates(QSslCertificate::fromData(readFile(caFile)));
    client.connectToHostEncrypted(configuration);
}

// The state changes only as events are served, so it has to be waited for.
bool reaches(const QMqttClient &client, QMqttClient::ClientState state)
{
    return eventually([&] { return client.state() == state; });
}

bool subscribes(QMqttClient &client, const QString &filter)
{
    // An invalid filter gives null, and a valid one is in force only after the broker has
    // confirmed it.
    const QMqttSubscription *subscription = client.subscribe(filter);
    return subscription && eventually([&] { return subscription->state() == QMqttSubscription::Subscribed; });
}

} // namespace

// Needed for the Fault column; the macro must stand outside the unnamed namespace, as it
// specialises a Qt template.
Q_DECLARE_METATYPE(Fault)

class TestMqttClient : public QObject
{
    Q_OBJECT

    Certificates m_certificates;
    // Built from the certificates, so it must be declared after them.
    Broker m_broker{m_certificates, passwords};

    bool connects(QMqttClient &client)
    {
        start(client, m_broker.port(), m_certificates.caFile());
        return reaches(client, QMqttClient::Connected);
    }

private slots:
    void initTestCase()
    {
        // QSignalSpy can record arguments of these types only once they are registered.
        qRegisterMetaType<QMqttTopicName>();
        qRegisterMetaType<QMqttClient::ClientState>();
        QVERIFY(m_broker.start());
    }

    void carriesBinaryPayloadsBothWaysInItsOwnThread()
    {
        QMqttClient left;
        QMqttClient right;
        QVERIFY(connects(left) && connects(right));
        // The filter "to/right/#" also covers "to/right" itself, which the second message relies
        // on.
        QVERIFY(subscribes(left, "to/left") && subscribes(right, "to/right/#"));

        QList<QThread *> threads;
        // Without a receiver object the lambda runs in whichever thread emits, so it records where
        // the signal really comes from.
        connect(&right, &QMqttClient::messageReceived, [&](const QByteArray &message) {
            threads += QThread::currentThread();
            right.publish(QString("to/left"), message);
        });
        QSignalSpy echoes(&left, &QMqttClient::messageReceived);
        QSignalSpy sent(&left, &QMqttClient::messageSent);

        QByteArray payload;
        // 7 and 256 have no common factor, so all byte values occur, zero included.
        for (int i = 0; i < 70'000; ++i)
            payload += char(i * 7);
        QCOMPARE(left.publish(QString("to/right/ü"), payload), 0);
        // At level 1 the message gets an id, which messageSent later reports. The first message,
        // at level 0, returns 0 and is not reported, so one signal is expected for two messages.
        const qint32 id = left.publish(QString("to/right"), {}, 1);

        QVERIFY(eventually([&] { return echoes.size() == 2 && sent.size() == 1; }));
        QCOMPARE(echoes[0][0].toByteArray(), payload);
        QCOMPARE(echoes[0][1].value<QMqttTopicName>().name(), "to/left");
        QCOMPARE(echoes[1][0].toByteArray(), QByteArray());
        QCOMPARE(sent[0][0].toInt(), id);
        QCOMPARE(threads, QList<QThread *>({thread(), thread()}));

        // The broker would hang up on either.
        QCOMPARE(left.publish(QString("to/+"), payload), -1);
        QVERIFY(!left.subscribe(QString("to/#/left")));
    }

    void aFailedAttemptEndsDisconnectedWithAnError_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QMqttClient::ClientError>("error");
        QTest::newRow("wrong password") << Fault::WrongPassword << QMqttClient::NotAuthorized;
        QTest::newRow("foreign authority") << Fault::ForeignAuthority << QMqttClient::TransportInvalid;
        QTest::newRow("wrong host name") << Fault::WrongHostName << QMqttClient::TransportInvalid;
        QTest::newRow("refused port") << Fault::RefusedPort << QMqttClient::TransportInvalid;
        QTest::newRow("no authority") << Fault::NoAuthority << QMqttClient::TransportInvalid;
    }

    void aFailedAttemptEndsDisconnectedWithAnError()
    {
        QFETCH(Fault, fault);
        QFETCH(QMqttClient::ClientError, error);

        // A second authority, whose certificate names another host. Trusting it makes the shared
        // broker's certificate foreign, while a broker using it is trusted but has the wrong name.
        const Certificates other("DNS:elsewhere.example");
        Broker elsewhere(other, passwords);
        QMqttClient client;
        QSignalSpy errors(&client, &QMqttClient::errorChanged);
        QSignalSpy connections(&client, &QMqttClient::connected);

        switch (fault) {
        case Fault::WrongPassword:
            start(client, m_broker.port(), m_certificates.caFile(), "guess");
            break;
        case Fault::ForeignAuthority:
            start(client, m_broker.port(), other.caFile());
            break;
        case Fault::WrongHostName:
            QVERIFY(elsewhere.start());
            start(client, elsewhere.port(), other.caFile());
            break;
        case Fault::RefusedPort:
            start(client, Sandbox::freePort(), m_certificates.caFile());
            break;
        case Fault::NoAuthority:
            start(client, m_broker.port(), "missing.crt");
            break;
        }

        // Even a refused port is not reported from within the call; the failure follows through
        // the event loop.
        QCOMPARE(client.state(), QMqttClient::Connecting);
        QVERIFY(reaches(client, QMqttClient::Disconnected));
        QCOMPARE(client.error(), error);
        QCOMPARE(errors.size(), 1);
        QVERIFY(connections.isEmpty());
        QCOMPARE(client.publish(QString("topic")), -1);

        // A failed client can be used again, and the old error is cleared.
        QVERIFY(connects(client));
        QCOMPARE(client.error(), QMqttClient::NoError);
    }

    void reportsALostConnection()
    {
        QMqttClient client;
        QVERIFY(connects(client));
        m_broker.stop();
        QVERIFY(reaches(client, QMqttClient::Disconnected));
        QCOMPARE(client.error(), QMqttClient::TransportInvalid);
        QVERIFY(m_broker.start());
    }

    void anAbandonedAttemptIsNeverReported()
    {
        QMqttClient client;
        QSignalSpy states(&client, &QMqttClient::stateChanged);
        // The broker's log tells of the connection. Waiting for the client's state would serve
        // events and deliver the very news that must stay pending.
        const int before = m_broker.log().count("New client connected");
        start(client, m_broker.port(), m_certificates.caFile());

        // With no event served meanwhile, the news of the connection is still on its way.
        const QDeadlineTimer deadline(patience);
        while (m_broker.log().count("New client connected") == before && !deadline.hasExpired())
            QThread::msleep(10);
        // Leaves the client's side time to finish connecting after the broker has logged it.
        QThread::msleep(100);
        client.disconnectFromHost();

        QTest::qWait(100);
        QCOMPARE(client.state(), QMqttClient::Disconnected);
        // Connecting and Disconnected; a late Connected would add to them.
        QCOMPARE(states.size(), 2);
    }

    void aFloodIsDroppedWhileItsThreadIsBusy()
    {
        constexpr int floodCount = 48;
        QMqttClient client;
        QVERIFY(connects(client) && subscribes(client, "flood"));
        QSignalSpy received(&client, &QMqttClient::messageReceived);

        // This client's thread is blocked until another has seen the whole flood come back.
        const std::unique_ptr<QThread> flooder(QThread::create([this] {
            QMqttClient source;
            QSignalSpy echoes(&source, &QMqttClient::messageReceived);
            QVERIFY(connects(source) && subscribes(source, "flood"));
            for (int i = 1; i <= floodCount; ++i) {
                source.publish(QString("flood"), QByteArray(1024 * 1024, 'x'));
                // Awaits each message before sending the next, so the flooding client does not
                // fall behind itself.
                QVERIFY(eventually([&] { return echoes.size() == i; }));
            }
        }));
        flooder->start();
        // Blocks without serving events, so the messages for this thread's client pile up.
        flooder->wait();

        QCoreApplication::processEvents();
        // Dropping must not be permanent: a message sent after the flood still arrives.
        client.publish(QString("flood"), "last");
        QVERIFY(eventually([&] { return !received.isEmpty() && received.last()[0].toByteArray() == "last"; }));
        // "last" is counted as well, so at least two of the 48 flood messages must have been
        // dropped.
        QVERIFY(received.size() < floodCount);
    }

    void canBeDestroyedInAnyState()
    {
        // Never answers the handshake, which keeps the client in Connecting until the loop below
        // replaces it.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        auto client = std::make_unique<QMqttClient>();
        start(*client, silent.serverPort(), m_certificates.caFile());
        QVERIFY(eventually([&] { return silent.hasPendingConnections(); }));
        QCOMPARE(client->state(), QMqttClient::Connecting);

        // At various points of the handshake.
        for (const int delay : {0, 1, 5, 20, 60}) {
            // Assigning destroys the previous client, so each delay sets how far the handshake
            // gets before its client goes.
            client = std::make_unique<QMqttClient>();
            start(*client, m_broker.port(), m_certificates.caFile());
            QThread::msleep(delay);
        }

        // This ends Paho's threads, which could otherwise fail the next attempt with the last one's answer.
        client.reset();

        // By a receiver of its signal, with more messages on their way.
        client = std::make_unique<QMqttClient>();
        QVERIFY(connects(*client) && subscribes(*client, "echo"));
        // The signal's sender is destroyed while emitting, and the messages still queued must not
        // reach it.
        connect(client.get(), &QMqttClient::messageReceived, [&] { client.reset(); });
        // No events are served in this loop, so the client can't be reset before all messages are
        // published.
        for (int i = 0; i < 20; ++i)
            client->publish(QString("echo"), "x");
        QVERIFY(eventually([&] { return !client; }));
    }
};

TV_TEST_MAIN(TestMqttClient)
#include "tst_mqttclient.moc"
