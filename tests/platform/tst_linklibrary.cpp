/*
 * Exercises the PPCS client library against a link server in the same process that admits one
 * target and echoes what it receives. The tests open sessions, write and read on separate
 * channels, and check the error codes for misuse, timeouts, closed peers and full buffers. The
 * library's state is global, so init() and cleanup() bracket each test with initialising and
 * deinitialising it.
 */
#include "ppcs/ppcs_api.h"

#include "sandbox/printer/linkserver.h"
#include "tests/support/testing.h"

#include <QSemaphore>
#include <QTcpServer>

#include <future>

using namespace Testing;
using Sandbox::LinkServer;
using Sandbox::LinkSession;

namespace {

constexpr char target[] = "PRINTER-1:key";
constexpr int goodbyeChannel = 7;

bool admit(const QString &targetId)
{
    return targetId == target;
}

/// Sends everything back on its own channel, and closes the session after a word on the last one.
void echo(LinkSession &session)
{
    // Read before the loop, which empties the buffers. Closing comes after the echo, so the last
    // word is still sent back.
    const bool goodbye = !session.received(goodbyeChannel).isEmpty();
    for (int channel = 0; channel <= goodbyeChannel; ++channel)
        session.send(channel, std::exchange(session.received(channel), {}));
    if (goodbye)
        session.close();
}

int connectTo(const QString &address, const char *targetId = target)
{
    return PPCS_ConnectByServer(targetId, 0, 0, qPrintable(address));
}

int send(int session, int channel, const QByteArray &bytes)
{
    return PPCS_Write(session, channel, bytes.constData(), bytes.size());
}

using Reading = QPair<int, QByteArray>;

// PPCS_Read takes the wanted size and overwrites it with the size read, so the result is cut to
// what arrived: asking for 8 with "half" there gives 4 bytes.
Reading receive(int session, int channel, int size, int timeout = patience)
{
    QByteArray bytes(size, '\0');
    const int result = PPCS_Read(session, channel, bytes.data(), &size, timeout);
    return {result, bytes.left(size)};
}

quint32 unread(int session, int channel)
{
    // Stays 0 if the call fails, as its result is not looked at.
    quint32 count = 0;
    PPCS_Check_Buffer(session, channel, nullptr, &count);
    return count;
}

} // namespace

class TestLinkLibrary : public QObject
{
    Q_OBJECT

    LinkServer m_server{admit, echo};

private slots:
    void init() { QCOMPARE(PPCS_Initialize(qPrintable(m_server.address())), 0); }

    void cleanup()
    {
        PPCS_DeInitialize();
        // The server is shared by the tests, so its sessions must be gone before the next one
        // starts.
        QVERIFY(eventually([&] { return m_server.openSessions() == 0; }));
    }

    void itWorksOnlyWhileInitialised()
    {
        // The refused second call leaves the first in force, as the connection below shows.
        QCOMPARE(PPCS_Initialize("localhost:1"), ERROR_PPCS_ALREADY_INITIALIZED);
        const int session = connectTo(m_server.address());
        PpcsSessionReport report;
        QCOMPARE(PPCS_Check(session, &report), 0);
        // The port is reported in network byte order.
        QCOMPARE(QString("127.0.0.1:%1").arg(ntohs(report.peerAddress.sin_port)), m_server.address());
        QCOMPARE(report.peerId, "PRINTER-1");

        QCOMPARE(PPCS_DeInitialize(), 0);
        PpcsNetworkReport network;
        QCOMPARE(PPCS_NetworkDetect(&network, 0), ERROR_PPCS_NOT_INITIALIZED);
        QCOMPARE(connectTo(m_server.address()), ERROR_PPCS_NOT_INITIALIZED);
        // These come after deinitialising, so it is the address that is refused and not a repeated
        // call. 70000 exceeds the highest port, 65535.
        for (const char *malformed : {"", "localhost", "localhost:", ":80", "localhost:70000", "localhost:8x"})
            QCOMPARE(PPCS_Initialize(malformed), ERROR_PPCS_INVALID_PARAMETER);

        QCOMPARE(PPCS_Initialize("localhost:1"), 0);
        QCOMPARE(PPCS_NetworkDetect(&network, 0), 0);
        QVERIFY(connectTo(m_server.address()) >= 0);
        // A session is open again, but the handle from before must not lead to it.
        QCOMPARE(send(session, 0, "stale"), ERROR_PPCS_INVALID_SESSION_HANDLE);
    }

    void aWrongKeyAndAnAbsentPrinterAreToldApart()
    {
        QCOMPARE(connectTo(m_server.address(), "PRINTER-1:wrong"), ERROR_PPCS_INVALID_ID);
        // The key is right here; nothing is expected to listen on that port.
        QCOMPARE(connectTo("127.0.0.1:1"), ERROR_PPCS_DEVICE_NOT_ONLINE);
    }

    void channelsStayApart()
    {
        QByteArray large;
        // The digits of 0 to 49999 make 238890 bytes. They keep changing, so a lost or swapped
        // block would show.
        for (int i = 0; i < 50'000; ++i)
            large += QByteArray::number(i);

        const int session = connectTo(m_server.address());
        QCOMPARE(send(session, 1, large), large.size());
        QCOMPARE(send(session, 4, "four"), 4);
        QCOMPARE(send(session, 1, "!"), 1);
        QCOMPARE(send(session, 8, "no such channel"), ERROR_PPCS_INVALID_PARAMETER);

        // Read before channel 1 although sent after the large block, so unread data on one channel
        // must not hold up another.
        QCOMPARE(receive(session, 4, 4), Reading(0, "four"));
        QCOMPARE(receive(session, 1, large.size() + 1), Reading(0, large + '!'));
        QCOMPARE(unread(session, 0), 0u);
    }

    void aReadTimesOutWithWhatHasArrived()
    {
        const int session = connectTo(m_server.address());
        send(session, 1, "half");
        // All four bytes must be there first, or the short read below could return fewer.
        QVERIFY(eventually([&] { return unread(session, 1) == 4; }));
        QCOMPARE(receive(session, 1, 8, 20), Reading(ERROR_PPCS_TIME_OUT, "half"));

        send(session, 1, "more");
        // The timed-out read has consumed "half", so only the new bytes are left.
        QCOMPARE(receive(session, 1, 4), Reading(0, "more"));
    }

    void aClosedPeerIsReportedAfterItsLastWords()
    {
        const int session = connectTo(m_server.address());
        send(session, goodbyeChannel, "bye");
        // Nothing is echoed on channel 1, so this read returns only when the close is noticed.
        // What came before on the other channel must still be readable afterwards.
        QCOMPARE(receive(session, 1, 1), Reading(ERROR_PPCS_SESSION_CLOSED_REMOTE, ""));
        QCOMPARE(receive(session, goodbyeChannel, 3), Reading(0, "bye"));
        QCOMPARE(send(session, 1, "x"), ERROR_PPCS_SESSION_CLOSED_REMOTE);
        QCOMPARE(PPCS_Close(session), 0);
        QCOMPARE(PPCS_Close(session), ERROR_PPCS_INVALID_SESSION_HANDLE);
    }

    void aStalledPeerShowsInTheUnsentCount()
    {
        // Holds the server in its callback until the test lets it go. Declared before the server,
        // so it outlives it.
        QSemaphore mayRead;
        const LinkServer stalled(admit, [&](LinkSession &session) {
            mayRead.tryAcquire(1, patience);
            // Hands the permit back, so later callbacks pass without waiting.
            mayRead.release();
            session.received(1).clear();
        });
        const int session = connectTo(stalled.address());
        const QByteArray block(1024 * 1024, 'x');
        int result = 0;
        // Writes up to 200 MiB and stops at the first error, which is expected once no more can be
        // buffered.
        for (int i = 0; i < 200 && result >= 0; ++i)
            result = send(session, 1, block);
        quint32 unsent = 0;
        PPCS_Check_Buffer(session, 1, &unsent, nullptr);
        // Released before the comparisons, since a failing one returns at once and would leave the
        // server waiting.
        mayRead.release();

        QCOMPARE(result, ERROR_PPCS_REMOTE_SITE_BUFFER_FULL);
        QVERIFY(unsent > 0);
        QVERIFY(eventually([&] { return PPCS_Check_Buffer(session, 1, &unsent, nullptr) == 0 && unsent == 0; }));
    }

    void anotherThreadCanEndAWait()
    {
        const int session = connectTo(m_server.address());
        auto reading = std::async(std::launch::async, [&] { return receive(session, 1, 1).first; });
        // Gives the other thread time to enter its read. If it is late all the same, it finds the
        // handle already invalid, hence the two accepted results.
        QTest::qWait(50);
        PPCS_Close(session);
        const int result = reading.get();
        QVERIFY(result == ERROR_PPCS_SESSION_CLOSED_CALLED || result == ERROR_PPCS_INVALID_SESSION_HANDLE);

        // Accepts the connection but never answers, so the attempt hangs until deinitialising
        // breaks it off.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        const QString address = QString("127.0.0.1:%1").arg(silent.serverPort());
        auto connecting = std::async(std::launch::async, [&] { return connectTo(address); });
        QVERIFY(silent.waitForNewConnection(patience));
        PPCS_DeInitialize();
        QCOMPARE(connecting.get(), ERROR_PPCS_USER_CONNECT_BREAK);
    }
};

TV_TEST_MAIN(TestLinkLibrary)
#include "tst_linklibrary.moc"
