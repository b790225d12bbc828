/*
 * Runs print starts from the request to the received file, against a sandbox cloud and two
 * printers. A start fetches transfer keys from the cloud, zips the file into the temporary folder,
 * links to the printer and sends the zip; its outcome, 0 or -1, is announced with the printer's
 * serial. PrintRig triggers the starts and collects the outcomes. To act in the middle of a start,
 * a test holds back the keys or the receiver and lets go later, and init() undoes such holds
 * before the next test.
 */
#include "tests/Network/rig.h"

#include <QDirIterator>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QThreadPool>
#include <QTimer>

#include <csignal>
#include <sys/resource.h>

using namespace Sandbox;
using namespace Testing;

namespace {

const QString first = "SN0001";
const QString second = "SN0002";

QStringList filesBelow(const QString &folder, const QString &pattern = "*")
{
    QStringList names;
    for (QDirIterator files(folder, {pattern}, QDir::Files, QDirIterator::Subdirectories); files.hasNext();)
        names << QDir(folder).relativeFilePath(files.next());
    // Directories are read in no particular order, so only sorted names can be compared.
    names.sort();
    return names;
}

QStringList temporaryZips()
{
    return filesBelow(QDir::tempPath(), "*.zip");
}

/// Gives the file content that does not compress, and lets no file of this process grow as large.
void limitFilesToLessThanTheZipOf(const QString &path)
{
    // Above the size of the log, and of this test's output should that go to a file.
    constexpr int limit = 12 * 1024 * 1024;
    // The 12 MiB hold 3,145,728 numbers of four bytes. Noise does not shrink, so the zip with its
    // headers passes the limit that the file itself just meets. The fixed seed gives the same
    // bytes on every run.
    QVector<quint32> noise(limit / sizeof(quint32));
    QRandomGenerator(1).fillRange(noise.data(), noise.size());
    writeFile(path, QByteArray(reinterpret_cast<const char *>(noise.constData()), limit));

    // By default this signal ends the process when a write passes the limit; ignored, it lets the
    // write fail with an error that the code under test can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit fileSize{};
    getrlimit(RLIMIT_FSIZE, &fileSize);
    // Only the soft limit is lowered, so the caller may raise it again without special rights.
    fileSize.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &fileSize);
}

// Counts over the whole log, earlier tests included, so callers compare with a number taken
// beforehand.
int linkAttempts()
{
    return logText().count("> Function initP2P");
}

struct PrintRig : Rig
{
    void print(const QString &sn, const QString &path) const { emit api->printCtrlLoaclComputerGcodeSignal(sn, path); }

    /// Makes the controller's pending time-outs due.
    void runOutOfTime() const
    {
        for (QTimer *timer : controller->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly)) {
            // Periodic and idle timers are left alone. A zero interval fires on the next pass of
            // the event loop, not within this call, so the caller still has to let events run.
            if (timer->isSingleShot() && timer->isActive())
                timer->start(0);
        }
    }

    /// Waits for so many results, and returns all so far as "<serial> <result>".
    QStringList results(int count) const
    {
        // Results beyond the count are returned too, so a surplus one fails the caller's
        // comparison, and so does the text given for too few.
        if (!eventually([&] { return announced.size() >= count; }))
            return {"too few results"};
        QStringList texts;
        for (const QVariantList &result : announced)
            texts << result[0].toString() + ' ' + result[1].toString();
        return texts;
    }

    // Listens from construction on, before a test can start a print; api belongs to the base and
    // exists by then.
    QSignalSpy announced{api.data(), &LoginApi::closeP2PTransferFileProgress};
};

} // namespace

class TestPrintStart : public QObject
{
    Q_OBJECT

public:
    enum class Trouble {
        KeysNetworkError,
        KeysUnanswered,
        BrokerLost,
        FileVanishes,
        FileUnreadable,
        DiskFull,
        PrinterRemoved
    };
    // Makes the enum known to the meta-type system, which the data column and QFETCH need.
    Q_ENUM(Trouble)

private:
    World m_world;
    const QString m_folder = besideApplication("models");

    Cloud &cloud() { return m_world.cloud(); }
    FileReceiver &receiver(int printer = 0) { return m_world.printer(printer).receiver(); }
    // The content carries the file's name, as in "G28 ; one.gcode", so a receiver's copy tells
    // which file was sent.
    QString model(const QString &name) const { return writeFile(m_folder + '/' + name, "G28 ; " + name.toUtf8()); }

    /// Starts a print whose keys come only after release().
    [[nodiscard]] bool printWithKeysHeld(const PrintRig &rig, const QString &sn, const QString &path)
    {
        const int before = cloud().requests(CloudPath::transferKeys).size();
        // The hold must be in place before the print asks for its keys, or the reply could slip
        // through. Requests of earlier starts stay on record, hence the count taken first.
        cloud().holdNext(CloudPath::transferKeys);
        rig.print(sn, path);
        return eventually([&] { return cloud().requests(CloudPath::transferKeys).size() > before; });
    }

    [[nodiscard]] bool isIdle(int index)
    {
        // Offers a job again and again until the printer accepts it, since one that is still busy
        // refuses.
        return eventually([&] { return m_world.printer(index).offerJob() == Printer::Admission::Accepted; });
    }

private slots:
    void initTestCase()
    {
        World::Plan plan;
        plan.printers = {{"Workshop"}, {"Studio"}};
        plan.timeScale = 1000;
        QVERIFY(m_world.start(plan));
    }

    void init()
    {
        QDir(m_folder).removeRecursively();
        // Brings back the second printer, which the "the printer is removed" row takes off the
        // account.
        m_world.listAllPrinters();
        cloud().release(CloudPath::transferKeys);
        for (const int printer : {0, 1}) {
            receiver(printer).clearFaults();
            receiver(printer).clearRecords();
            QVERIFY(isIdle(printer));
        }
    }

    void theUsersFolderIsLeftAlone()
    {
        const PrintRig rig;
        QVERIFY(rig.signIn(m_world));
        const QString path = model("a,b/x,y.gcode");
        // These are the names a zip or a copy written next to the model would take, with the
        // commas kept or turned into underscores. Overwriting one would show in the contents
        // compared at the end.
        for (const char *neighbour : {"a,b/x,y.zip", "a_b/x_y.zip", "a_b/x_y.gcode"})
            model(neighbour);
        const QStringList before = filesBelow(m_folder);

        rig.print(first, path);

        QCOMPARE(rig.results(1), {first + " 0"});
        QVERIFY(eventually([&] { return receiver().files().size() == 1; }));
        QCOMPARE(receiver().files().first().header.zipName, "x_y.zip");
        QCOMPARE(receiver().files().first().entryName, "/x_y.gcode");
        QCOMPARE(receiver().files().first().content, readFile(path));
        // The result can be announced before the zip is deleted, so its removal is waited for.
        QVERIFY(eventually([] { return temporaryZips().isEmpty(); }));
        QCOMPARE(filesBelow(m_folder), before);
        for (const QString &name : before)
            QCOMPARE(readFile(m_folder + '/' + name), "G28 ; " + name.toUtf8());

        const Cloud::Request request = cloud().requests(CloudPath::transferKeys).last();
        QCOMPARE(request.header("app_name"), "kestra_fab");
        QCOMPARE(request.json()["invalid_dsks"].toObject()[first].toString().size(), 20);
    }

    void eachStartKeepsItsPrinterAndItsFile()
    {
        const PrintRig rig;
        QVERIFY(rig.signIn(m_world));
        QVERIFY(printWithKeysHeld(rig, second, model("two.gcode")));
        // While the second printer's start waits for its keys, another start, another current file
        // and another current printer come along. The waiting start must go by none of them.
        rig.print(first, model("one.gcode"));
        rig.api->setCurrentTransferFile(model("neither.gcode"), 0);
        rig.api->setCurrentDeviceFromSn(first);
        cloud().release(CloudPath::transferKeys);

        QCOMPARE(rig.results(2), QStringList({second + " 0", first + " 0"}));
        QVERIFY(eventually([&] { return receiver(0).files().size() == 1 && receiver(1).files().size() == 1; }));
        QCOMPARE(receiver(0).files().first().content, "G28 ; one.gcode");
        QCOMPARE(receiver(1).files().first().content, "G28 ; two.gcode");
    }

    void aTransferUnderWayOutlastsTheKeysTimeOutAndASecondStart()
    {
        const PrintRig rig;
        QVERIFY(rig.signIn(m_world));
        receiver().setFault(1, FileReceiver::Fault::Hold);
        rig.print(first, model("one.gcode"));
        QVERIFY(eventually([&] { return receiver().isHolding(); }));

        // The keys have arrived by now, so their time-out must no longer end the transfer.
        rig.runOutOfTime();
        rig.print(first, model("two.gcode"));
        // The second start is refused within the call itself, before any event is handled.
        QCOMPARE(rig.announced.size(), 1);
        // Lets the timers that were made due fire while the receiver still holds the transfer;
        // released earlier, it might finish first and the time-out would go untested.
        QCoreApplication::processEvents();
        receiver().clearFaults();

        QCOMPARE(rig.results(2), QStringList({first + " -1", first + " 0"}));
        QVERIFY(eventually([&] { return receiver().files().size() == 1; }));
        QCOMPARE(receiver().files().first().content, "G28 ; one.gcode");
    }

    void aFailedStartIsAnnouncedAndTheNextWorks_data()
    {
        QTest::addColumn<Trouble>("trouble");
        QTest::newRow("network error") << Trouble::KeysNetworkError;
        QTest::newRow("no keys ever") << Trouble::KeysUnanswered;
        QTest::newRow("no keys, then the broker is lost") << Trouble::BrokerLost;
        QTest::newRow("the file vanishes") << Trouble::FileVanishes;
        QTest::newRow("the file cannot be read") << Trouble::FileUnreadable;
        QTest::newRow("the zip is cut short") << Trouble::DiskFull;
        QTest::newRow("the printer is removed") << Trouble::PrinterRemoved;
    }

    void aFailedStartIsAnnouncedAndTheNextWorks()
    {
        QFETCH(Trouble, trouble);
        const PrintRig rig;
        QVERIFY(rig.signIn(m_world));
        const QString path = model("cube.gcode");
        // A network error has to be arranged before the request goes out. The other troubles
        // strike while the keys are held back.
        if (trouble == Trouble::KeysNetworkError) {
            cloud().failNext(CloudPath::transferKeys, 503);
            rig.print(second, path);
        } else {
            QVERIFY(printWithKeysHeld(rig, second, path));
        }

        rlimit fileSize{};
        getrlimit(RLIMIT_FSIZE, &fileSize);
        // Runs on early returns as well, so a failed check does not leave the small file limit to
        // later tests.
        const auto restoreLimit = qScopeGuard([&] { setrlimit(RLIMIT_FSIZE, &fileSize); });
        switch (trouble) {
        case Trouble::KeysNetworkError:
            break;
        case Trouble::KeysUnanswered:
            rig.runOutOfTime();
            QCOMPARE(rig.results(1), {second + " -1"});
            break;
        case Trouble::BrokerLost:
            rig.controller->mqttConnectChangedSlot(QMqttClient::Disconnected);
            // Losing the broker ends the start at once, with no event loop in between.
            QCOMPARE(rig.announced.size(), 1);
            break;
        case Trouble::FileVanishes:
            QVERIFY(QFile::remove(path));
            break;
        case Trouble::FileUnreadable:
            // Permissions would not stop a test that runs as root.
            QVERIFY(QFile::remove(path) && QDir().mkdir(path));
            break;
        case Trouble::DiskFull:
            limitFilesToLessThanTheZipOf(path);
            break;
        case Trouble::PrinterRemoved:
            cloud().setStations(m_world.account().email, {m_world.stations().first()});
            rig.controller->selectPrintList();
            // The keys may be released only after the controller has dropped the printer, or the
            // start could still find it.
            QVERIFY(eventually([&] { return !rig.api->findDeviceObject(second); }));
            break;
        }
        // Where the start has already failed, these keys come too late and must not bring a second
        // result. In the other held rows it is only now that the start goes on and meets its
        // trouble.
        cloud().release(CloudPath::transferKeys);

        QCOMPARE(rig.results(1), {second + " -1"});
        // A start to the other printer shows that the failure has left nothing behind that blocks
        // the next one.
        rig.print(first, model("next.gcode"));
        QCOMPARE(rig.results(2).last(), first + " 0");
        QVERIFY(receiver(1).latestBytes().isEmpty());
        QVERIFY(eventually([] { return temporaryZips().isEmpty(); }));
    }

    void aStartWhileSignedOutIsAnnounced()
    {
        const PrintRig rig;
        rig.print(first, model("cube.gcode"));
        QCOMPARE(rig.results(1), {first + " -1"});
    }

    void aKeyReplyWithoutACodeGoesOnToTheLinkUntilStopped_data()
    {
        QTest::addColumn<bool>("shutDown");
        QTest::newRow("by shutdown") << true;
        QTest::newRow("by sign-out") << false;
    }

    void aKeyReplyWithoutACodeGoesOnToTheLinkUntilStopped()
    {
        QFETCH(bool, shutDown);
        PrintRig rig;
        QVERIFY(rig.signIn(m_world));
        const int before = linkAttempts();
        cloud().replaceNext(CloudPath::transferKeys, Cloud::Reply::text("garbled"));
        rig.print(first, model("cube.gcode"));
        // The first attempt in the log shows that the start got past the key reply, so the stop
        // below hits it during the link.
        QVERIFY(eventually([&] { return linkAttempts() > before; }));
        QCOMPARE(temporaryZips().size(), 1);

        const int whenStopped = linkAttempts();
        // Destroying the controller must still announce the failure; the spy can hear it because
        // it listens to the api.
        if (shutDown)
            rig.controller.reset();
        else
            rig.controller->logoutStateSlot();

        QCOMPARE(rig.results(1), {first + " -1"});
        // Once the pool is done, no worker is left that could log a further attempt, so the count
        // below is final.
        QVERIFY(QThreadPool::globalInstance()->waitForDone(patience));
        QCOMPARE(linkAttempts(), whenStopped);
        QVERIFY(temporaryZips().isEmpty());
    }

    void theLinkIsTriedFourTimes()
    {
        const PrintRig rig;
        QVERIFY(rig.signIn(m_world));
        const int before = linkAttempts();
        // An error code in the key reply does not end the start; all four attempts are made and
        // together give a single -1.
        cloud().replaceNext(CloudPath::transferKeys, Cloud::Reply::apiError(1));
        rig.print(first, model("cube.gcode"));

        QCOMPARE(rig.results(1), {first + " -1"});
        QCOMPARE(linkAttempts() - before, 4);
    }

    void failuresAreCountedByPrinterAndZipName()
    {
        const Rig rig;
        const auto countAfter = [&](const QString &sn, const QString &result, const QString &zip) {
            rig.controller->p2pTransferFileFinishedSlot(sn, result, "filename:" + zip + ", fileMd5:00");
            // Takes the text after the last "transfterCnt:" in the log up to the next comma, so
            // "transfterCnt:2, ..." gives 2.
            return logText().section("transfterCnt:", -1).section(',', 0, 0).toInt();
        };
        QCOMPARE(countAfter(first, "-1", "/tmp/a/cube.zip"), 1);
        // The folder does not matter: cube.zip from /tmp/a and from /tmp/b is the same file and
        // counts to 2, while another printer or another name begins at 1.
        QCOMPARE(countAfter(first, "-1", "/tmp/b/cube.zip"), 2);
        QCOMPARE(countAfter(second, "-1", "/tmp/c/cube.zip"), 1);
        QCOMPARE(countAfter(first, "-1", "/tmp/d/vase.zip"), 1);
        // A success clears the count, so the next failure of vase.zip is number 1 again, not 2.
        countAfter(first, "0", "/tmp/e/vase.zip");
        QCOMPARE(countAfter(first, "-1", "/tmp/f/vase.zip"), 1);
    }
};

TV_TEST_MAIN(TestPrintStart)
#include "tst_printstart.moc"
