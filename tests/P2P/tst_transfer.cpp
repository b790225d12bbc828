/*
 * Sends real zip files through QP2PBreakPointCtrl to receivers on this machine and compares what
 * arrives with what was sent. A Rig holds the controller, the receivers A and B and a spy on the
 * results. A transfer takes three steps in order: setSn chooses the printer and its replies,
 * initP2P opens a session, and startWriteWork hands that session to a worker. Faults set on a
 * receiver refuse, lose, hold or cut a chosen frame, which lets a test act at a known point of the
 * transfer. The last test uses a whole simulated printer.
 */
#include "P2P/qp2pbreakpoint.h"

#include "Common/filedigest.h"
#include "Common/zipfile.h"
#include "sandbox/printer/printer.h"
#include "tests/P2P/cloudreplies.h"
#include "tests/P2P/samples.h"
#include "tests/support/testing.h"

#include <QRegularExpression>
#include <QTcpServer>

#include <future>

using namespace Testing;
using Sandbox::FileReceiver;
using Sandbox::Printer;
using Fault = FileReceiver::Fault;

Q_DECLARE_METATYPE(Fault)

namespace {

// Longer than the 16 characters that reach the printer, so that the test can see it being cut to
// 0123456789abcdef.
constexpr char machineId[] = "0123456789abcdef-and-more";
constexpr int header = FileReceiver::headerFrame;
constexpr int last = FileReceiver::endFrame;

struct Job
{
    // Noise hardly shrinks when zipped, so the default size fills three data frames, numbered 1 to
    // 3 for setFault, with the third one short.
    explicit Job(const QString &name, int size = 2 * TRANSFER_CHUNK_SIZE + 1000)
        : gcode(noise(size))
        , zipPath(besideApplication(name + ".zip"))
    {
        if (!zipFile(writeFile(besideApplication(name), gcode), zipPath, '/' + name + ".gcode"))
            qFatal("Cannot zip the job");
    }

    QByteArray gcode;
    QString zipPath;
};

FileReceiver::Config receiverFor(const QString &sn)
{
    return {"id-" + sn, "key-" + sn, {}, {}, {}};
}

/// A transfer controller and two printers, A and B.
struct Rig
{
    int open(const QString &sn)
    {
        transfers->setSn(sn, replies);
        return transfers->initP2P(1, machineId);
    }

    /// Starts as the plugin does, from another thread.
    bool start(const QString &sn, const Job &job)
    {
        // Opens and starts on a second thread while the test thread waits in get. Signals queued
        // for the test thread in the meantime are handled only once a later wait runs its event
        // loop.
        const auto run = [&] {
            const bool opened = open(sn) == 0;
            if (opened)
                transfers->startWriteWork("Desk, left", job.zipPath);
            return opened;
        };
        return std::async(std::launch::async, run).get();
    }

    bool startAndHoldA(const Job &job)
    {
        // The fault must be in place before the start, or frame 2 could pass before the hold is
        // set.
        a.setFault(2, Fault::Hold);
        return start("A", job) && eventually([&] { return a.isHolding(); });
    }

    bool hasReported(int count)
    {
        return eventually([&] { return reports.size() >= count; });
    }

    // The order of these members matters. The replies need the addresses of both receivers, and
    // the spy needs the controller. Destruction runs the other way, so the controller goes before
    // the receivers that its worker may still be talking to.
    FileReceiver a{receiverFor("A")};
    FileReceiver b{receiverFor("B")};
    Replies replies = repliesListing({{"A", a.address()}, {"B", b.address()}, {"Absent", "127.0.0.1:1"}});
    std::unique_ptr<QP2PBreakPointCtrl> transfers = std::make_unique<QP2PBreakPointCtrl>();
    QSignalSpy reports{transfers.get(), &QP2PBreakPointCtrl::writeFileResultSignal};
};

bool hasReceived(const FileReceiver &receiver, const Job &job)
{
    // Waits, because the receiver may finish unpacking after the sender has reported. The content
    // is compared with the unzipped job, not with the zip file.
    return eventually([&] { return receiver.files().size() == 1; }) && receiver.files().first().content == job.gcode;
}

} // namespace

class TestTransfer : public QObject
{
    Q_OBJECT

private slots:
    void aFileArrivesWithAllThatThePrinterNeeds()
    {
        // Enough frames for their one-byte count to start again.
        const Job job("würfel", 257 * TRANSFER_CHUNK_SIZE);
        Rig rig;
        const QSignalSpy progress(rig.transfers.get(), &QP2PBreakPointCtrl::p2pTransferFileValueSignal);
        QVERIFY(rig.start("A", job));
        // On a busy machine the whole takes longer than any one wait.
        for (int frames = 1; frames <= 257; ++frames)
            QVERIFY(eventually([&] { return progress.size() >= frames; }));
        QVERIFY(rig.hasReported(1));

        QCOMPARE(column(rig.reports, 1), "0");
        QVERIFY(column(rig.reports, 2).endsWith(", filename:" + job.zipPath + ", fileMd5:" + md5OfFile(job.zipPath)));
        QCOMPARE(progress.last().first().toInt(), 100);
        QVERIFY(hasReceived(rig.a, job));
        const FileReceiver::File file = rig.a.files().first();
        // The comma in the printer name arrives as an underscore, since commas separate the fields
        // of the header.
        QCOMPARE(QStringList({file.header.zipName, file.entryName, file.header.printerName, file.header.userId,
                              file.header.clientId}),
                 QStringList({"würfel.zip", "/würfel.gcode", "Desk_ left", userId, "0123456789abcdef"}));

        QVERIFY(logText().contains("DID : "));
        for (const char *secret : {"id-A", "key-A", "licence-A", userId})
            QVERIFY2(!logText().contains(secret), secret);
    }

    void successMeansThatThePrinterHasEveryByte_data()
    {
        QTest::addColumn<int>("frame");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<int>("times");
        QTest::addColumn<QString>("result");
        QTest::newRow("header refused") << header << Fault::Refuse << 1 << "-4";
        QTest::newRow("header damaged") << header << Fault::AskAgain << 1 << "0";
        QTest::newRow("cut at the header") << header << Fault::Cut << 1 << "-12";
        QTest::newRow("data refused") << 2 << Fault::Refuse << 1 << "-1";
        QTest::newRow("data damaged three times") << 2 << Fault::AskAgain << 3 << "0";
        // Three requests to send the frame again are met; the fourth ends the transfer, as in the
        // scripted tests.
        QTest::newRow("data damaged four times") << 2 << Fault::AskAgain << 4 << "-1";
        QTest::newRow("data ignored") << 2 << Fault::Ignore << 1 << "0";
        QTest::newRow("acknowledgement lost") << 2 << Fault::LoseAnswer << 1 << "0";
        QTest::newRow("cut at the last data") << 3 << Fault::Cut << 1 << "-1";
        // The zip file is complete before the end frame goes out, so the sender reports 0 although
        // the receiver never lists the file.
        QTest::newRow("end refused") << last << Fault::Refuse << 1 << "0";
        QTest::newRow("cut at the end") << last << Fault::Cut << 1 << "0";
    }

    void successMeansThatThePrinterHasEveryByte()
    {
        QFETCH(int, frame);
        QFETCH(Fault, fault);
        QFETCH(int, times);
        QFETCH(QString, result);
        constexpr int ackTimeout = 20'000;
        const Job job("cube");
        Rig rig;
        rig.a.setFault(frame, fault, times);
        QVERIFY(rig.start("A", job));
        // A frame that is ignored, or whose answer is lost, is resent only after the wait for its
        // acknowledgement runs out, so the usual patience is added to that time.
        QVERIFY(eventually([&] { return !rig.reports.isEmpty(); }, ackTimeout + patience));

        QCOMPARE(column(rig.reports, 1), result);
        // Holds in both directions: a result of 0 needs identical bytes, and any other result
        // needs bytes that differ.
        QCOMPARE(rig.a.latestBytes() == readFile(job.zipPath), result == "0");
        if (result == "0" && frame != last)
            QVERIFY(hasReceived(rig.a, job));
        else
            QVERIFY(rig.a.files().isEmpty());
    }

    void noSessionOpensWithoutThePrintersOwnKey()
    {
        Rig rig;
        QCOMPARE(rig.open("A"), 0);
        // Choosing B without replies must also drop what was known of A. Otherwise initP2P would
        // open a session to A under B's name.
        rig.transfers->setSn("B", {});
        QVERIFY(rig.transfers->initP2P(1, machineId) < 0);

        rig.replies.remove(SELECT_CMD_TYPE_DSK);
        QCOMPARE(rig.open("A"), ERROR_PPCS_INVALID_ID);
        QCOMPARE(rig.a.admittedSessions(), 1);
    }

    void aTransferKeepsItsPrinterWhateverIsChosenNext()
    {
        const Job job("cube");
        Rig rig;
        // Makes the worker reconnect after B has been chosen. The new session must go to A again,
        // so the worker has to keep its own copy of the connection data and not ask the
        // controller.
        rig.a.setFault(1, Fault::AskAgain);
        QCOMPARE(rig.open("A"), 0);
        rig.transfers->setSn("B", rig.replies);
        rig.transfers->startWriteWork("Desk", job.zipPath);

        QVERIFY(rig.hasReported(1));
        QCOMPARE(column(rig.reports, 0), "A");
        QVERIFY(hasReceived(rig.a, job));
        QCOMPARE(rig.b.admittedSessions(), 0);
    }

    void aStartThatOverlapsAnotherSendsItsOwnFile()
    {
        const Job first("first");
        const Job second("second", TRANSFER_CHUNK_SIZE + 1);
        Rig rig;
        QVERIFY(rig.startAndHoldA(first));
        // A failed opening while A's transfer is running must leave both that transfer and the
        // next opening undisturbed.
        QCOMPARE(rig.open("Absent"), ERROR_PPCS_DEVICE_NOT_ONLINE);
        QCOMPARE(rig.open("B"), 0);
        // Holds the second transfer at its first data frame, so that the first one's report and
        // end are handled while the second is still running.
        rig.b.setFault(1, Fault::Hold);
        rig.a.clearFaults();
        // No event is handled in here, so the first worker's result and end come to light under the second.
        rig.transfers->startWriteWork("Desk", second.zipPath);

        QVERIFY(rig.hasReported(1));
        QVERIFY(eventually([&] { return rig.b.isHolding() && rig.a.openSessions() == 0; }));
        QCOMPARE(column(rig.reports, 0), "A");

        rig.b.clearFaults();
        QVERIFY(rig.hasReported(2));
        QCOMPARE(column(rig.reports, 0) + ' ' + column(rig.reports, 1), "A B 0 0");
        QVERIFY(hasReceived(rig.a, first));
        QVERIFY(hasReceived(rig.b, second));
    }

    void anEarlyExitStillLetsTheTransferRun()
    {
        const Job job("cube");
        Rig rig;
        QCOMPARE(rig.open("A"), 0);
        rig.transfers->startWriteWork("Desk", job.zipPath);
        // Returns only when the worker has sent everything, which is why the next line compares
        // the bytes without waiting. The report arrives later, through the event loop.
        rig.transfers->currentSnThreadExit("A");
        QCOMPARE(rig.a.latestBytes(), readFile(job.zipPath));
        QVERIFY(rig.hasReported(1));
    }

    void requestsReachTheRunningWorker()
    {
        const Job job("cube");
        Rig rig;
        QVERIFY(rig.startAndHoldA(job));
        // Sent while the worker waits for frame 2. Clearing the fault then releases the answer,
        // and the worker has to find the request before it sends on.
        emit rig.transfers->isNeedLevelSignal("A", true);
        rig.a.clearFaults();
        QVERIFY(rig.hasReported(1));

        QVERIFY(rig.startAndHoldA(job));
        emit rig.transfers->threadStatusChanged(0);
        // A stop shows only when a reconnect is due, so the held frame is now answered with a
        // request to send it again. The two admitted sessions, one for each start, prove that no
        // reconnect followed.
        rig.a.setFault(2, Fault::AskAgain);
        QVERIFY(rig.hasReported(2));

        QVERIFY(!column(rig.reports, 1).contains('0'));
        QCOMPARE(rig.a.admittedSessions(), 2);
    }

    void destructionDoesNotWaitForThePrinter()
    {
        Rig rig;
        QVERIFY(rig.startAndHoldA(Job("cube")));
        const int logged = logText().size();
        // The worker is still waiting for frame 2. Destruction has to break off that wait, close
        // the session and report nothing; the log would show a time-out if the wait had run its
        // course.
        rig.transfers.reset();

        QVERIFY(!logText().mid(logged).contains("Session Closed TimeOUT"));
        QVERIFY(eventually([&] { return rig.a.openSessions() == 0; }));
        QCOMPARE(rig.a.admittedSessions(), 1);
        QVERIFY(rig.reports.isEmpty());
    }

    void shuttingDownEndsAConnectionAttempt()
    {
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        Rig rig;
        rig.transfers->setSn("S", repliesListing({{"S", QString("127.0.0.1:%1").arg(silent.serverPort())}}));
        auto opening = std::async(std::launch::async, [&] { return rig.transfers->initP2P(1, machineId); });
        // The server takes the connection and never answers. Waiting for it here makes sure that
        // the attempt is under way before shutDown is called.
        QVERIFY(silent.waitForNewConnection(patience));

        rig.transfers->shutDown();
        QCOMPARE(opening.get(), ERROR_PPCS_USER_CONNECT_BREAK);
        // Shutting down is final: even a printer that answers can no longer be opened.
        QVERIFY(rig.open("A") < 0);
    }

    void givenCredentialsOpenASessionUnderARandomId()
    {
        const Job job("cube");
        Rig rig;
        QCOMPARE(rig.transfers->initP2P("id-A", rig.a.address(), "", "key-A", "A", 0), ERROR_PPCS_INVALID_ID);
        // The key has to be joined to the id by a colon. The call above passes the same key as a
        // separate argument and is turned down.
        QCOMPARE(rig.transfers->initP2P("id-A:key-A", rig.a.address(), "", "", "A", 0), 0);
        QCOMPARE(rig.transfers->connectDevice(), 0);
        rig.transfers->startWriteWork("Desk", job.zipPath);
        QVERIFY(hasReceived(rig.a, job));
        // Without a machine id the client id is 16 hexadecimal digits, the first of them 8, 9, a
        // or b, as in the second half of a UUID.
        QVERIFY(rig.a.files().first().header.clientId.contains(QRegularExpression("^[89ab][0-9a-f]{15}$")));
    }

    void aSerialAloneIsLookedUpInTheSharedMap()
    {
        Rig rig;
        const ReplyMap shared = ReplyMap::create();
        // The map is still empty when it is handed over and is filled afterwards, so the
        // controller has to share it and look the serial up later.
        rig.transfers->setHttpDatas(shared);
        *shared = repliesListing({{"B", rig.b.address()}}, "p2p_conn");
        rig.transfers->setSn("B");
        QCOMPARE(rig.transfers->initP2P(1, machineId), 0);
        QCOMPARE(rig.b.admittedSessions(), 1);
    }

    void aPrinterStartsTheJobOnlyWhenItIsReady()
    {
        Printer::Config config;
        config.key = QByteArray(64, '1');
        config.iv = QByteArray(16, '2');
        config.broker.port = 1;
        config.linkId = "id-P";
        config.transferKey = "key-P";
        config.timeScale = 0;
        Printer printer(config);
        const Job job("cube");
        Rig rig;
        rig.replies = repliesListing({{"P", printer.linkAddress()}});

        printer.setNeedsLevelling(true);
        QVERIFY(rig.start("P", job) && rig.hasReported(1));
        printer.setNeedsLevelling(false);
        QVERIFY(rig.start("P", job) && rig.hasReported(2));
        // The third start must meet a printer that already has a job, and the report of the second
        // can come before that job is listed.
        QVERIFY(eventually([&] { return !printer.startedJobs().isEmpty(); }));
        QVERIFY(rig.start("P", job) && rig.hasReported(3));

        // In order: levelling needed, accepted, and turned down because a job has been started.
        // Only the accepted transfer leads to a job.
        QCOMPARE(column(rig.reports, 1), "-3 0 -1");
        QCOMPARE(printer.startedJobs().size(), 1);
        QCOMPARE(printer.startedJobs().first().name, "cube.gcode");
        QCOMPARE(printer.startedJobs().first().gcode, job.gcode);
    }
};

TV_TEST_MAIN(TestTransfer)
#include "tst_transfer.moc"
