/*
 * Runs QHttpsDownload against a Cloud server that can spoil its replies, and checks that a
 * download ends with exactly the right file or with none. init() builds a fresh server, folder,
 * downloader and signal spy for each test and data row. Bytes gather in a file with the suffix
 * _temp, and a success leaves just the installer under its own name. Tests start a download and
 * then call delivers() or fails(), which wait for the final report and take it from m_ends, so
 * that a second download in the same test can be judged the same way.
 */
#include "Http/qhttpsdownload.h"

#include "sandbox/base/certificates.h"
#include "sandbox/cloud/cloud.h"
#include "tests/support/testing.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <csignal>
#include <sys/resource.h>

using namespace Sandbox;
using namespace Testing;
using Fault = Cloud::DownloadFault;

// Lets lists of faults travel through test columns. It has to stand outside any namespace and
// before the first use of the type in a QVariant.
Q_DECLARE_METATYPE(Fault)

namespace {

constexpr char installerName[] = "Slicer.Kestrafab_V1.3.0.dmg";

// Larger than the downloader's read buffer, even after a third has been cut off.
constexpr int installerSize = 9 * 1024 * 1024;

} // namespace

class TestDownload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_certificates.trust();
        m_installer.resize(installerSize);
        // Random content makes a lost, repeated or misplaced part change the bytes. The default
        // seed is fixed, so each run gets the same installer.
        QRandomGenerator().fillRange(reinterpret_cast<quint32 *>(m_installer.data()), installerSize / sizeof(quint32));
        m_md5 = QCryptographicHash::hash(m_installer, QCryptographicHash::Md5).toHex();
    }

    void init()
    {
        m_cloud = std::make_unique<Cloud>(m_certificates);
        m_cloud->offerUpdate({"1.3.0", m_installer, {}, false});
        m_folder = std::make_unique<QTemporaryDir>();
        m_downloader = std::make_unique<QHttpsDownload>();
        m_ends = std::make_unique<QSignalSpy>(m_downloader.get(), &QHttpsDownload::signalReplyFinished);
    }

    void cleanup()
    {
        // The spy and the downloader go before the server, so the server's shutdown cannot reach a
        // running download. The folder stays until the next init() replaces it.
        m_ends.reset();
        m_downloader.reset();
        m_cloud.reset();
    }

    void deliversTheRightBytesOrNothing_data()
    {
        QTest::addColumn<QList<Fault>>("faults");
        QTest::addColumn<bool>("delivered");

        QTest::newRow("no fault") << QList<Fault>() << true;
        QTest::newRow("cut twice") << QList{Fault::CutShort, Fault::CutShort} << true;
        QTest::newRow("stalls") << QList{Fault::Stalled} << true;
        QTest::newRow("server ignores the range") << QList{Fault::CutShort, Fault::RangeIgnored} << true;
        QTest::newRow("error page in between") << QList{Fault::CutShort, Fault::ErrorPage} << true;
        QTest::newRow("wrong digest") << QList{Fault::Corrupt} << false;
        // Four faults use up all the requests that the test below permits.
        QTest::newRow("out of retries") << QList{Fault::CutShort, Fault::ErrorPage, Fault::CutShort, Fault::ErrorPage}
                                        << false;
    }

    void deliversTheRightBytesOrNothing()
    {
        QFETCH(QList<Fault>, faults);
        QFETCH(bool, delivered);
        // Leftovers from earlier runs must not be continued: the first request has to start at
        // byte 0. They must not survive a failure either, since fails() demands an empty folder.
        writeFile(path(installerName), "an earlier installer");
        writeFile(tempPath(), "an earlier attempt");
        m_cloud->spoilDownloads(faults);

        start();

        QVERIFY(delivered ? delivers() : fails());
        QCOMPARE(rangeStarts().first(), 0);
        // Checked before the second start, because the server's request list keeps growing. After
        // any outcome, the same downloader must be able to deliver.
        QVERIFY(rangeStarts().size() <= 4);

        start();
        QVERIFY(delivers());
    }

    void resumesWhereTheFileEnds()
    {
        const QSignalSpy progress(m_downloader.get(), &QHttpsDownload::signalDownloadProcess);
        m_cloud->spoilDownloads({Fault::CutShort});

        start();

        QVERIFY(delivers());
        QVERIFY(rangeStarts().last() > 0);
        // Progress counts the whole file, including the bytes received before the cut, not just
        // the resumed part.
        QCOMPARE(progress.last(), QVariantList({installerSize, installerSize}));
    }

    void storesNoReplyThatDoesNotContinueTheFile_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentRange");
        // The six bytes of "<html>" fit the range 7-12, so only the start is wrong: the request
        // began at 0.
        QTest::newRow("another part") << 206 << QByteArray("bytes 7-12/13");
        QTest::newRow("a part from nowhere") << 206 << QByteArray();
        QTest::newRow("a redirect") << 302 << QByteArray();
    }

    void storesNoReplyThatDoesNotContinueTheFile()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentRange);
        Cloud::Reply reply = Cloud::Reply::text("<html>");
        reply.status = status;
        if (!contentRange.isEmpty())
            reply.headers.insert("Content-Range", contentRange);
        m_cloud->replaceNext(CloudPath::installer, reply);

        start();

        QVERIFY(delivers());
    }

    void needsAFileAndADigest()
    {
        // Only the first pass gets this reply; the second fetches the offered installer. Both must
        // fail, as neither passes m_md5.
        m_cloud->replaceNext(CloudPath::installer, Cloud::Reply::text(""));
        for (int download = 0; download < 2; ++download) {
            m_downloader->downloadFile(m_cloud->installerUrl(), m_folder->path(), "", 0);
            QVERIFY(fails());
        }
    }

    void endsWhenTheDiskIsFull()
    {
        rlimit normal{};
        getrlimit(RLIMIT_FSIZE, &normal);
        // Halving the soft file size limit makes writes fail midway, as on a full disk. Keeping
        // the hard limit allows the soft one to be raised again. SIGXFSZ must be ignored first,
        // since by default it ends the process; the guard restores the limit even when a check
        // returns early.
        const rlimit tight{installerSize / 2, normal.rlim_max};
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &tight);
        const auto restore = qScopeGuard([&] { setrlimit(RLIMIT_FSIZE, &normal); });

        start();

        QVERIFY(fails());
        QVERIFY(logText().contains("cannot write"));
    }

    void refusesANameThatIsNotAnInstallers_data()
    {
        QTest::addColumn<QString>("lastSegment");
        // Some names show their target only after percent-decoding: %6C is "l", and %2F is a slash
        // that would add folders. In another, the .dmg ending belongs to the query, not to the
        // file name.
        for (const char *segment : {"", "..", ".hidden", "login.json", "LOGIN.json?x=/a.dmg", "tvslicer.LOG",
                                    "tvSlicer.zip", "%6Cogin.json", "a%2F..%2Flogin.json", "login.json%00.dmg"})
            QTest::addRow("'%s'", segment) << segment;
    }

    void refusesANameThatIsNotAnInstallers()
    {
        QFETCH(QString, lastSegment);
        const QStringList kept = {".hidden", "login.json", "tvSlicer.log", "tvSlicer.zip"};
        for (const QString &name : kept)
            writeFile(path(name), "kept");

        m_downloader->downloadFile(m_cloud->url(CloudPath::installer) + lastSegment, m_folder->path(), m_md5, 0);

        // Checked without waiting, so the refusal must be reported within the call itself. The
        // kept names are listed in sorted order to match files().
        QCOMPARE(m_ends->size(), 1);
        QCOMPARE(m_ends->first().first(), -1);
        QVERIFY(m_downloader->getStopStatus());
        QCOMPARE(files(), kept);
    }

    void namesTheFileAfterThePathAlone()
    {
        m_downloader->downloadFile(m_cloud->installerUrl() + "?key=/../login.json", m_folder->path(), m_md5, 0);
        QVERIFY(delivers());
    }

    void canBePausedAndResumed()
    {
        QVERIFY(startAndStall());
        m_downloader->stopDownload();
        QVERIFY(m_downloader->getStopStatus());
        // Read after the stop, when the file no longer grows. The resumed request must ask for
        // exactly this offset, so the partial file has to survive the pause.
        const qint64 kept = QFileInfo(tempPath()).size();

        m_cloud->release(CloudPath::installer);
        m_downloader->downloadFile();

        QVERIFY(delivers());
        QVERIFY(kept > 0 && rangeStarts().contains(kept));
    }

    void startsAfreshWhereRangesAreSwitchedOff()
    {
        m_downloader->setDownloadBreakPointStatus(false);
        m_cloud->spoilDownloads({Fault::CutShort});

        start();

        QVERIFY(delivers());
        // -1 means that the request after the cut carried no open-ended Range header.
        QCOMPARE(rangeStarts().last(), -1);
        QCOMPARE(QHttpsDownload::fileMd5(path(installerName), 4096), m_md5);
    }

    void canBeAbandoned()
    {
        QVERIFY(startAndStall());
        // A second download is ignored while one is running, so the URL stays the first one.
        m_downloader->downloadFile(m_cloud->url("/installers/other.dmg"), m_folder->path());
        QCOMPARE(m_downloader->getDownloadUrl(), m_cloud->installerUrl());

        m_downloader->closeDownload();

        // Looked at before fails(), which removes the report from the spy. An abandoned download
        // reports the temporary path, and that file must be gone.
        QCOMPARE(m_ends->first().last(), tempPath());
        QVERIFY(fails());
    }

private:
    QString path(const QString &name) const { return m_folder->filePath(name); }
    QString tempPath() const { return path(installerName) + "_temp"; }
    QStringList files() const { return QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    void start() { m_downloader->downloadFile(m_cloud->installerUrl(), m_folder->path(), m_md5, installerSize); }

    bool startAndStall()
    {
        // As many stalls as the requests allowed for one download, so that retries stall too and
        // the download cannot finish by itself.
        m_cloud->spoilDownloads(QVector(4, Fault::Stalled).toList());
        start();
        return eventually([this] { return QFileInfo(tempPath()).size() > 0; });
    }

    // The next report, if it is the only one and the downloader is idle.
    QVariantList end()
    {
        const bool ended = eventually([this] { return !m_ends->isEmpty(); }, 2 * patience);
        // Taking the report out readies the spy for the next download. An empty list stands for a
        // missing or repeated report, or a downloader still busy, and satisfies neither delivers()
        // nor fails().
        return ended && m_ends->size() == 1 && m_downloader->getStopStatus() ? m_ends->takeFirst() : QVariantList();
    }

    bool delivers()
    {
        // end() must come first, because the folder is settled only after the final report.
        return end() == QVariantList{1, path(installerName)} && files() == QStringList(installerName)
               && readFile(path(installerName)) == m_installer;
    }

    bool fails() { return end().value(0) == -1 && files().isEmpty(); }

    QList<qint64> rangeStarts() const
    {
        QList<qint64> starts;
        for (const Cloud::Request &request : m_cloud->requests(CloudPath::installer)) {
            const QByteArray range = request.header("Range");
            // "bytes=4096-" gives 4096. A missing header, or a range with a fixed end, gives -1.
            starts << (range.endsWith('-') ? range.chopped(1).mid(qstrlen("bytes=")).toLongLong() : -1);
        }
        return starts;
    }

    const Certificates m_certificates;
    QByteArray m_installer;
    QString m_md5;
    // Members are destroyed in reverse order, so the downloader goes before the folder and the
    // server it uses.
    std::unique_ptr<Cloud> m_cloud;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QHttpsDownload> m_downloader;
    std::unique_ptr<QSignalSpy> m_ends;
};

TV_TEST_MAIN(TestDownload)
#include "tst_download.moc"
