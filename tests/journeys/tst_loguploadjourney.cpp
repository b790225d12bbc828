#include "host/tlogger.h"
#include "tests/journeys/journey.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QScopeGuard>
#include <private/qzipreader_p.h>

using namespace Sandbox;
using namespace Testing;
using namespace TvConst;

Q_DECLARE_METATYPE(Cloud::Reply)

namespace {

QString inLogDirectory(const QString &name)
{
    return TvUtil::TLogger::instance()->getLogPath() + '/' + name;
}

QString zipPath()
{
    return inLogDirectory("tvSlicer.zip");
}

int loggedSuccesses()
{
    return logText().count("REQUEST_CMD_LOG_UPLOAD Successful");
}

bool isIdle()
{
    return User::find("Upload") && !User::shows("Uploading...");
}

} // namespace

class TestLogUploadJourney : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        World::Plan plan;
        plan.printers = {{"Workshop"}};
        QVERIFY(m_world.start(plan));
    }

    void init()
    {
        m_journey = std::make_unique<Journey>(m_world);
        QVERIFY(m_journey->startSignedIn());
        user().forget();
        m_earlierUploads = cloud().requests(CloudPath::logUpload).size();
    }

    void cleanup()
    {
        m_journey.reset();
        cloud().release(CloudPath::logUpload);
    }

    void sendsTheZippedLog()
    {
        const int successes = loggedSuccesses();
        const QByteArray log = logText().toUtf8();

        inDialog([&](QWidget *dialog) {
            QVERIFY(user().click("Upload"));
            QVERIFY(eventually([&] { return !dialog->isVisible(); }));
        });

        QCOMPARE(uploads().size(), 1);
        const Cloud::Request upload = uploads().first();
        QVERIFY(upload.header("Content-Type").startsWith("multipart/form-data; boundary="));
        QCOMPARE(upload.form.keys(), QStringList({"body", "files[]"}));

        const QJsonObject description = QJsonDocument::fromJson(upload.form["body"].content).object();
        QCOMPARE(description.keys().join(' '),
                 "app_name app_version description device_sn device_type error_code language level logging_time "
                 "model module os pairs_key product_name serialization_data version");
        QCOMPARE(description["device_sn"].toString(), upload.header("Openudid"));
        QVERIFY(description["logging_time"].toDouble() > 1e12);

        Cloud::FormPart file = upload.form["files[]"];
        QCOMPARE(file.fileName, zipPath());
        QBuffer zip(&file.content);
        QVERIFY(zip.open(QIODevice::ReadOnly));
        QVERIFY(QZipReader(&zip).fileData("tvSlicer.log").startsWith(log));

        QCOMPARE(loggedSuccesses(), successes + 1);
        QVERIFY(!QFile::exists(zipPath()));
    }

    void staysOpenWhenTheUploadFails_data()
    {
        QTest::addColumn<Cloud::Reply>("reply");
        QTest::addColumn<QStringList>("notices");

        Cloud::Reply serverError = Cloud::Reply::json({{"code", 0}});
        serverError.status = 500;
        QTest::newRow("error code") << Cloud::Reply::apiError(5) << QStringList();
        QTest::newRow("no code") << Cloud::Reply::text("<html>") << QStringList();
        QTest::newRow("server error with code 0") << serverError << QStringList();
        QTest::newRow("token refused") << Cloud::Reply::httpError(401)
                                       << QStringList("HTTP 407 Authentication Required Error. Please log in again.");
    }

    void staysOpenWhenTheUploadFails()
    {
        QFETCH(Cloud::Reply, reply);
        cloud().replaceNext(CloudPath::logUpload, reply);
        const int successes = loggedSuccesses();

        inDialog([&](QWidget *dialog) {
            QVERIFY(user().click("Upload"));
            QVERIFY(eventually([&] { return uploads().size() == 1 && isIdle(); }));
            QTEST(user().messages(), "notices");
            QCOMPARE(loggedSuccesses(), successes);
            QVERIFY(!QFile::exists(zipPath()));

            QVERIFY(user().click("Upload"));
            QVERIFY(eventually([&] { return !dialog->isVisible(); }));
        });
    }

    void staysIdleWithoutALog()
    {
        const QString log = inLogDirectory("tvSlicer.log");
        QVERIFY(QFile::rename(log, log + ".away"));
        const auto restore = qScopeGuard([&] { QFile::rename(log + ".away", log); });

        inDialog([&](QWidget *) {
            QVERIFY(user().click("Upload"));
            QVERIFY(isIdle() && User::shows("0.00M / 0.00M"));
        });
        QVERIFY(!QFile::exists(zipPath()));
    }

    void canBeStopped()
    {
        inDialog([&](QWidget *) {
            QVERIFY(startsAndHangs());
            QVERIFY(user().click("Stop"));
            QVERIFY(isIdle());
            QVERIFY(!QFile::exists(zipPath()));
        });
    }

    void leavesTheZipAloneDuringABackgroundUpload()
    {
        inDialog([&](QWidget *) { QVERIFY(startsAndHangs()); });
        const QByteArray zip = readFile(zipPath());
        QVERIFY(!zip.isEmpty());

        inDialog([&](QWidget *) { QVERIFY(User::shows("Uploading...") && User::find("Stop")); });
        QCOMPARE(readFile(zipPath()), zip);

        cloud().release(CloudPath::logUpload);
        QVERIFY(eventually([] { return !QFile::exists(zipPath()); }));
        QVERIFY(!User::find("UploadLogWidget"));
        inDialog([&](QWidget *) { QVERIFY(isIdle()); });
    }

    void survivesTheHostQuittingDuringTheUpload()
    {
        inDialog([&](QWidget *) {
            QVERIFY(startsAndHangs());
            m_journey->slicer.unloadPlugin();
        });
    }

    void survivesTheHostQuittingDuringItsNotice()
    {
        cloud().failNext(CloudPath::logUpload, 401);
        user().whenShown("control::MessageDialog", [&](QWidget *notice) {
            const QPointer open(notice);
            m_journey->slicer.unloadPlugin();
            if (open)
                open->close();
        });

        inDialog([&](QWidget *) {
            QVERIFY(user().click("Upload"));
            QVERIFY(eventually([&] { return !m_journey->slicer.plugin(); }));
        });
    }

private:
    Cloud &cloud() { return m_world.cloud(); }
    User &user() { return m_journey->user; }
    QList<Cloud::Request> uploads() { return cloud().requests(CloudPath::logUpload).mid(m_earlierUploads); }

    // The host's message returns only when the dialog has closed.
    void inDialog(const User::Action &action)
    {
        bool shown = false;
        user().whenShown("UploadLogWidget", [&](QWidget *dialog) {
            const QPointer open(dialog);
            shown = true;
            action(dialog);
            if (open)
                open->close();
        });
        m_journey->slicer.sendFromMainWindow(Msg::LOG_UPLOAD);
        QVERIFY(shown);
    }

    bool startsAndHangs()
    {
        cloud().holdNext(CloudPath::logUpload);
        return user().click("Upload") && User::shows("Uploading...")
               && eventually([&] { return !uploads().isEmpty(); });
    }

    World m_world;
    std::unique_ptr<Journey> m_journey;
    int m_earlierUploads = 0;
};

TV_TEST_MAIN(TestLogUploadJourney)
#include "tst_loguploadjourney.moc"
