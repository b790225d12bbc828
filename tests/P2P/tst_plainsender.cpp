/*
 * Runs a QP2PWriteWork directly on the test thread against the scripted link and compares the
 * results and error texts it emits with a table. Each Case is copied into the shared scripted
 * object before the worker is made, and that object then decides what the link's writes and
 * backlog checks return. A second test follows the pacing of the pieces by noting how many
 * scripted checks are left at each progress signal.
 */
#include "P2P/qworkerthreadwrite.h"

#include "tests/P2P/samples.h"
#include "tests/P2P/scriptedlink.h"
#include "tests/support/testing.h"

using namespace Testing;

namespace {

constexpr int fileSize = 3000;

struct Case
{
    // Return values of successive writes, keyed by channel: {1, {0, -12}} lets the first write on
    // channel 1 pass and fails the second.
    QMap<int, QList<int>> writes = {};
    QList<ScriptedLink::Backlog> backlogs = {};
    qint64 size = fileSize; ///< negative for no file
    bool shrinks = false;
};

} // namespace

Q_DECLARE_METATYPE(Case)

class TestPlainSender : public QObject
{
    Q_OBJECT

private slots:
    void reportsSuccessOnlyForAWholeFile_data()
    {
        QTest::addColumn<Case>("script");
        QTest::addColumn<QString>("results");
        QTest::addColumn<QString>("error");
        const auto row = [](const char *name, const Case &script, const QString &results, const QString &error = {}) {
            QTest::newRow(name) << script << results << error;
        };

        row("no fault", {}, "0");
        row("empty", {{}, {}, 0}, "0");
        row("missing", {{}, {}, -1}, "-1", "File not found");
        row("4 GiB", {{}, {}, 1LL << 32}, "-1", "Failed to open file");
        row("file shrinks", {{}, {}, 100'000, true}, "-1", "ft_Test - fread failed: file DataSize=0, No Data!!");
        row("header fails", {{{4, {-5}}}}, "-1",
            "PPCS_Write: gSessionID=0,   CH=4, ret=-5,    [ERROR_PPCS_INVALID_PARAMETER]");
        row("piece fails", {{{1, {0, -12}}}}, "-1");
        row("piece taken in part", {{{1, {0, 1000}}}}, "-1");
        row("count fails", {{}, {{}, {-13}}}, "-1 -1",
            "PPCS_Check_Buffer ret=-13    ERROR_PPCS_SESSION_CLOSED_TIMEOUT");
        // The 3000 bytes go out as pieces of 1024, 1024 and 952, with one check before each. The
        // fourth check finds 952 bytes still queued and the fifth finds the session closed, so the
        // result is -1 although every write succeeded.
        row("closed with bytes unsent", {{}, {{}, {}, {}, {0, 952}, {-12, 952}}}, "-1");
    }

    void reportsSuccessOnlyForAWholeFile()
    {
        QFETCH(Case, script);
        const QString path = writeFile(besideApplication("job"), "");
        QVERIFY(script.size < 0 ? QFile::remove(path) : QFile::resize(path, script.size));
        scripted = {};
        scripted.openSessions = {0};
        scripted.writes = script.writes;
        scripted.backlogs[1] = script.backlogs;

        QP2PWriteWork worker("user", path, 0, 1);
        // With no receiver object the lambda runs inside the emit, so the file is cut between two
        // pieces, while doWork still has it open.
        if (script.shrinks)
            connect(&worker, &QP2PWriteWork::p2pTransferFileValueSignal, [&] { QFile::resize(path, 10); });
        const QSignalSpy results(&worker, &QP2PWriteWork::resultSendSignal);
        const QSignalSpy errors(&worker, &QP2PWriteWork::errorMessageSignal);
        worker.doWork();
        QTEST(column(results, 0), "results");
        QTEST(column(errors, 0), "error");
    }

    void aPieceWaitsUntilTheLibraryHasRoom()
    {
        scripted = {};
        scripted.openSessions = {0};
        // A backlog of 131,072 bytes still lets a piece go, and one byte more does not. The pieces
        // therefore use one, three and one checks, which leaves 4, 1 and 0. Percentages are cut,
        // not rounded: 1024 of 3000 is 34.
        scripted.backlogs[1] = {{0, 131'072}, {0, 262'145}, {0, 131'073}, {0, 0}, {0, 0}};

        QP2PWriteWork worker("user", writeFile(besideApplication("job"), noise(fileSize)), 0, 1);
        QList<QPair<int, int>> percentAndChecksLeft;
        connect(&worker, &QP2PWriteWork::p2pTransferFileValueSignal,
                [&](int percent) { percentAndChecksLeft << qMakePair(percent, scripted.backlogs[1].size()); });
        worker.doWork();
        QCOMPARE(percentAndChecksLeft, (QList<QPair<int, int>>{{34, 4}, {68, 1}, {100, 0}}));
    }
};

TV_TEST_MAIN(TestPlainSender)
#include "tst_plainsender.moc"
