/*
 * Checks the local TCP server with real sockets, then its silence counter. A client is known by
 * the socket descriptor that comes with its first text, and replies are addressed with that
 * number. The counter is driven by direct calls first, so that no test has to wait for twenty real
 * ticks.
 */
#include "Socket/mytcpsocket.h"
#include "Socket/qmainserver.h"
#include "tests/support/testing.h"

#include <QTcpServer>
#include <QTimer>

using namespace Testing;

class TestMainServer : public QObject
{
    Q_OBJECT

private slots:
    void keepsItsClientsApart()
    {
        auto server = std::make_unique<QMainServer>();
        auto *listener = server->findChild<QTcpServer *>();
        // Two outcomes are right: the server listens on port 8000 of this machine, or something
        // else holds that port already.
        QVERIFY(listener->serverError() == QAbstractSocket::AddressInUseError
                || (listener->serverAddress() == QHostAddress::LocalHost && listener->serverPort() == 8000));
        // The fixed port may be anyone's, so the rest runs on a free one.
        server->closeServer();
        // Without a port number the system picks a free one, which introduce() then asks for.
        QVERIFY(listener->listen(QHostAddress::LocalHost));

        const QSignalSpy texts(server.get(), &QMainServer::recvCmdSignal);
        // Connects a client, sends its text and returns the id under which the server reports it,
        // or -1 if no report comes. The write needs no wait, since the socket keeps the bytes
        // until it is connected.
        const auto introduce = [&](QTcpSocket &client, const QByteArray &text) {
            const int before = texts.size();
            client.connectToHost(QHostAddress::LocalHost, listener->serverPort());
            client.write(text);
            return eventually([&] { return texts.size() > before; }) ? texts.last().first().toInt() : -1;
        };
        QTcpSocket first;
        QTcpSocket second;
        const int firstId = introduce(first, "one");
        // The length of 8 is given because the text would otherwise end at its zero byte. The
        // server is expected to pass on just "two".
        const int secondId = introduce(second, QByteArray("two\0rest", 8));
        QCOMPARE(texts.at(0).at(1), "one");
        QCOMPARE(texts.at(1).at(1), "two");
        QCOMPARE(server->findChild<MyTcpSocket *>()->socketDescriptor(), firstId);

        // Closing ends the listening alone. Clients already connected must still get their own
        // replies.
        server->closeServer();
        server->sendDataToClient(firstId, "for the first");
        server->sendDataToClient(secondId, "for the second");
        QVERIFY(eventually([&] { return first.bytesAvailable() > 0 && second.bytesAvailable() > 0; }));
        QCOMPARE(first.readAll(), "for the first");
        QCOMPARE(second.readAll(), "for the second");

        first.close();
        // The server's socket object remains after its client has left, but closed. Data that
        // still turns up under its id must not be reported, so the count stays at 2.
        QVERIFY(eventually([&] { return !server->findChild<MyTcpSocket *>()->isOpen(); }));
        server->receiveDataSLot(firstId, "late");
        QCOMPARE(texts.size(), 2);

        server.reset();
        QVERIFY(eventually([&] { return second.state() == QAbstractSocket::UnconnectedState; }));
    }

    void reportsSilenceAfterTwentyTicks()
    {
        QMainServer server;
        const QSignalSpy exits(&server, &QMainServer::networkExitSignal);
        const auto tick = [&](int times) {
            for (int count = 0; count < times; ++count)
                server.timerUpdate();
        };

        // Twenty ticks are still tolerated. The 21st and 22nd each raise the signal, hence 2, and
        // after a reset twenty more pass quietly.
        tick(20);
        QCOMPARE(exits.size(), 0);
        tick(2);
        QCOMPARE(exits.size(), 2);
        server.resetTimerCountValue();
        tick(20);
        QCOMPARE(exits.size(), 2);

        server.startHeartBeatTimer();
        // From here the server's own timer does the ticking.
        QVERIFY(eventually([&] { return exits.size() > 2; }));
        server.stopHeartBeatTimer();
        QVERIFY(!server.findChild<QTimer *>()->isActive());
    }
};

TV_TEST_MAIN(TestMainServer)
#include "tst_mainserver.moc"
