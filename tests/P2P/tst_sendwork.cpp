/*
 * Checks how QP2PSendWork sends a file as a header frame, data frames and an end frame, and when
 * it resends, reconnects or gives up. The shared scripted object supplies the answers and write
 * results and records the frames written, which the tests turn into short strings such as H01E.
 * Most tests call doWork on the test thread with a session opened by makeWorker. The last one goes
 * through QP2PBreakPointCtrl instead, to follow sessions from opening to closing over several
 * transfers.
 */
#include "P2P/qp2psendwork.h"

#include "P2P/qp2pbreakpoint.h"
#include "tests/P2P/cloudreplies.h"
#include "tests/P2P/samples.h"
#include "tests/P2P/scriptedlink.h"
#include "tests/support/testing.h"

using namespace Testing;
using Answer = ScriptedLink::Answer;

namespace {

constexpr Answer fine;
constexpr Answer timeOut{ERROR_PPCS_TIME_OUT, 0};
constexpr Answer linkLost{ERROR_PPCS_SESSION_CLOSED_TIMEOUT, 0};
constexpr Answer closed{ERROR_PPCS_SESSION_CLOSED_REMOTE, 0};
// A whole acknowledgement has 15 bytes. With 14 the read itself succeeds, but the worker treats
// the answer as lost.
constexpr Answer cutShort{0, 14};
// The values are the read's return value, the number of bytes it delivers and the status inside
// the acknowledgement. A status of -2 makes the worker send the same frame again.
constexpr Answer again{0, 15, -2};
constexpr Answer refusal{0, 15, -4};
constexpr Answer positive{0, 15, 1};

/// What happens while the worker waits for one of its acknowledgements.
enum Event { Nothing, Stop, NeedLevel, OtherNeedsLevel, FileShrinks };

struct Case
{
    QList<Answer> answers;
    QList<int> frameWrites = {};
    Event event = Nothing;
    // Index of the read at which the event is raised. Without resends, 0 is the header's
    // acknowledgement, 1 and 2 are those of the two data frames, and 3 is that of the end frame.
    int duringRead = 0;
};

QString twoChunkFile()
{
    // One chunk and 100 bytes more give exactly two data frames, counted 0 and 1.
    return writeFile(besideApplication("job.zip"), noise(TRANSFER_CHUNK_SIZE + 100));
}

std::unique_ptr<QP2PSendWork> makeWorker(const QString &path)
{
    // The library has to be initialised before the connect below. That connect is the first one
    // counted in connectCalls, so the tests subtract one to get the reconnects.
    PPCS_Initialize("");
    return std::make_unique<QP2PSendWork>("A", "Desk", "", "", path, userId, Link::connect("", ""), Link::dataChannel,
                                          "0123456789abcdef");
}

/// Each frame that was written: H for the header, a data frame's count, E for the end.
QString framesWritten()
{
    QString frames;
    // Byte 2 of a frame is its type and byte 3 is the count of a data frame. Header is type 0, so
    // any other type that is not data is the end.
    for (const QByteArray &frame : scripted.written.value(Link::dataChannel))
        frames += frame[2] == char(P2P_FRAME_DATA) ? QString::number(frame[3]) : frame[2] ? "E" : "H";
    return frames;
}

} // namespace

Q_DECLARE_METATYPE(Case)

class TestSendWork : public QObject
{
    Q_OBJECT

private slots:
    void init() { scripted = {}; }

    void cleanup()
    {
        // By now the test's worker is destroyed, so its session must have been closed once:
        // neither left open nor closed a second time.
        QCOMPARE(scripted.strayCloses, 0);
        QVERIFY(scripted.openSessions.isEmpty());
    }

    void resendsAndGivesUpByTheRules_data()
    {
        QTest::addColumn<Case>("script");
        QTest::addColumn<QString>("frames");
        QTest::addColumn<int>("reconnects");
        QTest::addColumn<QString>("results");
        const auto row = [](const char *name, const Case &script, const QString &frames, int reconnects,
                            const QString &results) {
            QTest::newRow(name) << script << frames << reconnects << results;
        };

        row("no fault", {}, "H01E", 0, "0");
        row("three time-outs", {{fine, timeOut, timeOut, timeOut}}, "H00001E", 3, "0");
        // Three lost answers in a row are made good by reconnecting; the fourth ends the transfer
        // without another reconnect.
        row("four time-outs", {{timeOut, timeOut, timeOut, timeOut}}, "HHHH", 3, "-3");
        row("other read failure", {{fine, linkLost}}, "H001E", 1, "0");
        row("short acknowledgement", {{fine, cutShort}}, "H001E", 1, "0");
        row("lost answers share a count", {{fine, timeOut, linkLost, cutShort, timeOut}}, "H0000E", 3, "-1");
        // The answer that asks again sets the count of lost answers back to zero, so the time-out
        // after it is the first of a new series. Three time-outs, one request and one time-out
        // make five reconnects and six headers.
        row("an answer resets that count", {{timeOut, timeOut, timeOut, again, timeOut}}, "HHHHHH01E", 5, "0");
        // Requests to send again have their own count, which a time-out in between does not reset.
        // The fourth request gives up.
        row("asked again four times", {{again, again, timeOut, again, again}}, "HHHHH", 4, "-2");
        row("closed at the header", {{closed}}, "H", 0, "-12");
        row("header refused", {{refusal}}, "H", 0, "-4");
        row("positive status on the header", {{positive}}, "H", 0, "-1");
        row("positive status on data", {{fine, positive}}, "H01E", 0, "0");
        row("data refused", {{fine, refusal}}, "H0E", 0, "-1");
        // Once the last data frame is acknowledged the result is settled: a lost or refused answer
        // to the end frame neither causes a resend nor changes the 0.
        row("end frame lost", {{fine, fine, fine, timeOut}}, "H01E", 0, "0");
        row("end frame refused", {{fine, fine, fine, refusal}}, "H01E", 0, "0");

        row("four failed writes", {{}, {-15, -13, -15, -15}}, "HHHHH01E", 4, "0");
        // The fifth failed write still reconnects before the worker gives up, hence five
        // reconnects where four lost answers make three. The result is the value of the last
        // write, -5.
        row("five failed writes", {{}, {-15, -15, -15, -15, -5}}, "HHHHH", 5, "-5");
        // A closed session is not retried. The end frame is still written after the failed data
        // frame, and the result is -1.
        row("write to a closed session", {{}, {0, -12}}, "H0E", 0, "-1");

        row("stop without a reconnect", {{}, {}, Stop, 1}, "H01E", 0, "0");
        // A stop takes effect only where a reconnect is due. In the row above none is needed, so
        // the file is sent to its end; here the request to send again runs into the stop, which is
        // reported three times.
        row("stop before a reconnect", {{fine, again}, {}, Stop, 1}, "H0", 0, "-1 -1 -1");
        row("stop that costs the end frame", {{}, {0, 0, 0, -13}, Stop, 1}, "H01E", 0, "-1 -1");
        row("levelling at the header", {{again}, {}, NeedLevel, 0}, "H", 0, "-222");
        row("levelling amid the data", {{}, {}, NeedLevel, 1}, "H0", 0, "-1");
        // Even with both data frames acknowledged, a need for levelling holds back the end frame
        // and turns the result into -1.
        row("levelling after the last data", {{}, {}, NeedLevel, 2}, "H01", 0, "-1");
        row("another printer's levelling", {{}, {}, OtherNeedsLevel, 0}, "H01E", 0, "0");
        row("file shrinks", {{}, {}, FileShrinks, 1}, "H0", 0, "-1");
    }

    void resendsAndGivesUpByTheRules()
    {
        QFETCH(Case, script);
        const QString path = twoChunkFile();
        const auto worker = makeWorker(path);
        const auto happen = [&] {
            if (script.event == Stop)
                worker->threadStatusChangedSlot(0);
            else if (script.event == FileShrinks)
                QFile::resize(path, 10);
            else if (script.event != Nothing)
                worker->isNeedLevelSlot(script.event == NeedLevel ? "A" : "B", 1);
        };
        scripted.answers = script.answers;
        scripted.writes[Link::dataChannel] = script.frameWrites;
        scripted.duringRead = [&](int read) {
            // Queued, so the event runs when the worker's thread next handles its events and not
            // inside the read. A worker that handled none while it waits would miss it.
            if (read == script.duringRead)
                QMetaObject::invokeMethod(worker.get(), happen, Qt::QueuedConnection);
        };

        const QSignalSpy reports(worker.get(), &QP2PSendWork::writeFileResultSignal);
        worker->doWork();
        QTEST(framesWritten(), "frames");
        QTEST(scripted.connectCalls - 1, "reconnects");
        QTEST(column(reports, 1), "results");
        // Every connection, the first included, has to open with one message on the command
        // channel.
        QCOMPARE(scripted.written[Link::commandChannel].size(), scripted.connectCalls);
    }

    void sendsOnlyWhatFitsTheWire_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("frames");
        QTest::addColumn<QString>("percents");
        QTest::addColumn<QString>("result");
        const auto row = [](const char *name, qint64 size, const QString &frames, const QString &percents,
                            const QString &result) { QTest::newRow(name) << size << frames << percents << result; };
        row("missing", -1, "", "", "-1");
        row("empty", 0, "HE", "", "0");
        // The percentages are cut to whole numbers: one chunk of three gives 33 and two give 66.
        row("whole chunks", 3 * TRANSFER_CHUNK_SIZE, "H012E", "33 66 100", "0");
        row("4 GiB", 1LL << 32, "", "", "-1");
    }

    void sendsOnlyWhatFitsTheWire()
    {
        QFETCH(qint64, size);
        const QString path = writeFile(besideApplication("sized.zip"), "");
        QVERIFY(size < 0 ? QFile::remove(path) : QFile::resize(path, size));

        const auto worker = makeWorker(path);
        const QSignalSpy progress(worker.get(), &QP2PSendWork::p2pTransferFileValueSignal);
        const QSignalSpy reports(worker.get(), &QP2PSendWork::writeFileResultSignal);
        worker->doWork();
        QTEST(framesWritten(), "frames");
        QTEST(column(progress, 0), "percents");
        QTEST(column(reports, 1), "result");
    }

    void noSessionOutlivesItsUse()
    {
        QP2PBreakPointCtrl transfers;
        const QSignalSpy reports(&transfers, &QP2PBreakPointCtrl::writeFileResultSignal);
        const auto send = [&] {
            // Taken before the start, so that the report of an earlier transfer cannot pass for
            // this one's.
            const int earlier = reports.size();
            if (transfers.initP2P(1, "pc") != 0)
                return false;
            transfers.startWriteWork("Desk", twoChunkFile());
            return eventually([&] { return reports.size() > earlier; });
        };

        QVERIFY(send());
        // Forces one reconnect within the transfer. The limit of one open session, checked at the
        // end, then shows that the old session is closed before the new one opens.
        scripted.answers = {again};
        QVERIFY(send());

        // The connect succeeds but the check that follows fails, so initP2P itself has to close
        // the session it has just opened.
        scripted.checks = {ERROR_PPCS_SESSION_CLOSED_REMOTE};
        QCOMPARE(transfers.initP2P(1, "pc"), ERROR_PPCS_SESSION_CLOSED_REMOTE);
        QVERIFY(scripted.openSessions.isEmpty());

        scripted.connects = {ERROR_PPCS_DEVICE_NOT_ONLINE};
        QCOMPARE(transfers.initP2P(1, "pc"), ERROR_PPCS_DEVICE_NOT_ONLINE);
        QVERIFY(!scripted.initialised);

        QVERIFY(send());
        // The number of the session that this ends is the next one's too.
        Link::deinitialise();
        QVERIFY(send());

        // Four sends give four reports; the two failed openings add none.
        QCOMPARE(column(reports, 1), "0 0 0 0");
        QCOMPARE(scripted.mostOpenSessions, 1);
        QVERIFY(logText().contains("P2P API Version: 1.2.3.255"));
    }
};

TV_TEST_MAIN(TestSendWork)
#include "tst_sendwork.moc"
