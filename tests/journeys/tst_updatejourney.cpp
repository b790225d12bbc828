/*
 * Drives the plugin's update check and installer download from the host's request to the delivered
 * file. Each test offers version 1.3.0 from the sandbox cloud, or changes that offer or spoils its
 * replies, then sends a host message and compares what comes back: messages to the host, dialog,
 * settings, requests and files on disk. One World serves the whole run, while init() gives each
 * test cleared settings and a new Journey. Faults and replies must be queued before the request
 * they are meant for. The checks count messages since the last clearRecords(), so a second round
 * within a test has to clear them first.
 */
#include "tests/journeys/journey.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

using namespace Sandbox;
using namespace Testing;
using namespace TvConst;
using Fault = Cloud::DownloadFault;

// QList<Fault> can be a test data column only if Fault is a metatype; Qt then handles the list by
// itself.
Q_DECLARE_METATYPE(Fault)

namespace {

constexpr char installerName[] = "Slicer.Kestrafab_V1.3.0.dmg";
constexpr char upToDate[] = "Kestrafab is up to date.";
// The phase sent with a request decides how far it goes: 1 ends with the news of a version, 2 goes
// on to fetch the installer.
constexpr int announcePhase = 1;
constexpr int downloadPhase = 2;

// A download makes four requests at most.
QList<Fault> everyRequest(Fault fault)
{
    // With all of them spoiled, no retry can rescue the download.
    return {fault, fault, fault, fault};
}

QDir dataDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QStringList downloads()
{
    // The pattern has no ending, so a partial file such as "Slicer.x.dmg_temp" counts too, while
    // "tvSlicer.log" does not, as a name must match from its start.
    return dataDirectory().entryList({"Slicer.*"}, QDir::Files);
}

} // namespace

class TestUpdateJourney : public QObject
{
    Q_OBJECT

public slots:
    // Unloads the plugin from inside its own signal. It is a public slot because Qt Test runs the
    // private ones as tests.
    void quitToInstall(const PluginMessageData &message)
    {
        if (message.msg == Msg::AUTO_UPDATE)
            slicer().unloadPlugin();
    }

private slots:
    void initTestCase()
    {
        World::Plan plan;
        plan.printers.clear();
        QVERIFY(m_world.start(plan));
    }

    void init()
    {
        // Settings and offer are in place before the plugin starts, so nothing stored by the
        // previous test is there when it loads.
        QSettings().clear();
        cloud().offerUpdate({"1.3.0", m_installer, "Faster slicing.", true});
        m_journey = std::make_unique<Journey>(m_world);
        QVERIFY(m_journey->start());
    }

    void cleanup()
    {
        // The plugin goes first, so that it is no longer at work on the files removed below. The
        // release then frees installer requests that a stalled test has left held.
        m_journey.reset();
        cloud().release(CloudPath::installer);
        for (const QString &name : downloads())
            dataDirectory().remove(name);
    }

    void announcesANewVersion()
    {
        askManually(announcePhase);

        QVERIFY(hears(Msg::HAVE_NEW_VERSION));
        QCOMPARE(slicer().received(Msg::HAVE_NEW_VERSION).first().map,
                 QVariantMap({{Param::KESTRAFAB_VERSION, "V1.3.0"},
                              {Param::KESTRAFAB_UPDATE_EXE, cloud().installerUrl()},
                              {Param::KESTRAFAB_RELEASE_NOTE, "Faster slicing."}}));
        QCOMPARE(QSettings().value("release_note"), "Faster slicing.");
        QVERIFY(QSettings().value("is_forced").toBool());
        // Phase 1 must stay silent apart from the one message: no status text and no dialog.
        QVERIFY(statusTexts().isEmpty() && !dialog());

        const Cloud::Request check = cloud().requests(CloudPath::updateInformation).last();
        // The keys come sorted, hence the alphabetical list. Comparing the whole list also catches
        // a field that is sent in addition.
        QCOMPARE(check.json().keys(), QStringList({"app_name", "app_version", "model", "sn"}));
        QCOMPARE(check.header("App_version"), Slicer::version);
    }

    // Where "said" is false the host hears nothing, so such a row can't be told from a check still
    // under way by messages alone; the test waits for the logged reply instead.
    void saysWhenThereIsNothingNew_data()
    {
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("lastInstalled");
        QTest::addColumn<bool>("said");
        QTest::newRow("no offer") << ""
                                  << "V1.0.0" << true;
        QTest::newRow("no offer, nothing installed") << ""
                                                     << "" << true;
        QTest::newRow("no offer, restart due") << ""
                                               << "V1.1.0" << false;
        QTest::newRow("same version") << "1.0.0"
                                      << "V1.0.0" << true;
        QTest::newRow("older version, nothing installed") << "0.9.0"
                                                          << "" << false;
    }

    void saysWhenThereIsNothingNew()
    {
        QFETCH(QString, offered);
        QFETCH(QString, lastInstalled);
        QFETCH(bool, said);
        // The plugin is already running here, so these values count only because they are read at
        // the time of the check.
        QSettings().setValue("appVer", Slicer::version);
        QSettings().setValue("RecentInstallNetworkVersion", lastInstalled);
        cloud().offerUpdate({offered, m_installer, {}, false});

        QVERIFY(askAndAwaitTheReply());

        QCOMPARE(statusTexts(), said ? QStringList(upToDate) : QStringList());
    }

    void saysWhenTheCheckFails_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("error code") << QByteArray(R"({"code":5})");
        // A code of "0" as a string must not pass for the number 0.
        QTest::newRow("code as text") << QByteArray(R"({"code":"0"})");
        QTest::newRow("garbled") << QByteArray("<html>");
    }

    void saysWhenTheCheckFails()
    {
        QFETCH(QByteArray, reply);
        // Only the next reply is replaced, so this has to precede the request.
        cloud().replaceNext(CloudPath::updateInformation, Cloud::Reply::text(reply));

        askManually(downloadPhase);

        QVERIFY(user().readsMessage("Query OTA Information Failed."));
        QVERIFY(statusTexts().isEmpty());
    }

    void handsOverOnlyAGoodInstaller_data()
    {
        QTest::addColumn<QList<Fault>>("faults");
        QTest::addColumn<bool>("good");
        QTest::newRow("resumed") << QList{Fault::CutShort} << true;
        // Only the first request is spoiled, so a retry would succeed. Expecting failure here
        // shows that a corrupt file ends the download, whereas one cut short is continued.
        QTest::newRow("wrong digest") << QList{Fault::Corrupt} << false;
        QTest::newRow("out of retries") << everyRequest(Fault::ErrorPage) << false;
    }

    void handsOverOnlyAGoodInstaller()
    {
        QFETCH(QList<Fault>, faults);
        QFETCH(bool, good);
        cloud().spoilDownloads(faults);

        askManually(downloadPhase);

        QVERIFY(downloadEnds());
        // The texts are the same for success and failure: one at the start and an empty one at the
        // end.
        QCOMPARE(statusTexts(), QStringList({"Downloading...", ""}));
        QVERIFY(!dialog());
        if (!good) {
            // A failed download leaves neither a message nor a partial file. The faults are used
            // up by then, so the second request succeeds and the final check holds for both kinds
            // of row.
            QVERIFY(slicer().received(Msg::MANUAL_UPDATE).isEmpty() && downloads().isEmpty());
            askManually(downloadPhase);
        }
        QVERIFY(getsTheInstaller(Msg::MANUAL_UPDATE));
    }

    void downloadsUnseenAtStartUp()
    {
        // Holding the download open lets the absence of a dialog be checked while it is still
        // running.
        cloud().spoilDownloads(everyRequest(Fault::Stalled));

        askAtStartUp();

        QVERIFY(hears(Msg::CHECK_UPDATE_TEXT));
        QVERIFY(!dialog());
        cloud().release(CloudPath::installer);
        QVERIFY(getsTheInstaller(Msg::AUTO_UPDATE));
    }

    void clearsAwayOnlyOutdatedInstallers()
    {
        // Installers below 1.3.0 go, whatever the case of their ending. A partial file goes even
        // with a higher version, as V9.0.0 shows.
        const QStringList outdated = {"a.Kestrafab_V1.2.0.dmg", "b.Kestrafab_V1.2.9.DMG",
                                      "c.Kestrafab_V9.0.0.dmg_temp"};
        // Near misses that must stay: no version, nothing before the dot, another case in the
        // name, a further ending, and a directory named like an installer along with its content.
        const QStringList others = {"login.json",
                                    "holiday.dmg",
                                    "holiday.dmg_temp",
                                    ".Kestrafab_V1.0.0.dmg",
                                    "d.kestrafab_v1.0.0.dmg",
                                    "e.Kestrafab_V1.0.0.dmg.txt",
                                    "f.Kestrafab_V1.0.0.dmg/inner.Kestrafab_V1.0.0.dmg"};
        for (const QString &name : outdated + others)
            writeFile(dataDirectory().filePath(name), "bytes");

        askManually(downloadPhase);
        QVERIFY(getsTheInstaller(Msg::MANUAL_UPDATE));

        for (const QString &name : outdated + others)
            QVERIFY2(dataDirectory().exists(name) == others.contains(name), qPrintable(name));
        QVERIFY(dataDirectory().exists("tvSlicer.log"));

        // The installer on offer stays, and is not fetched again.
        slicer().clearRecords();
        QVERIFY(askAndAwaitTheReply());
        QCOMPARE(downloads(), QStringList(installerName));
        // A download would have sent "Downloading..." first.
        QVERIFY(statusTexts().isEmpty());
    }

    // Closing the dialog only hides the progress, and asking again brings it back. Stop ends the
    // download and removes the partial file.
    void goesOnWhenClosedAndEndsWhenStopped()
    {
        QVERIFY(stallsHalfWay());
        QVERIFY(User::shows("Installing Updates for Kestrafab V1.3.0"));
        QCOMPARE(dialog()->parentWidget(), slicer().networkWindow());
        // Counted after the first request, so the comparison at the end proves that asking during
        // a download starts no second check.
        const int checks = cloud().requests(CloudPath::updateInformation).size();

        QVERIFY(user().click("cancelButton"));
        QVERIFY(!dialog());
        askManually(downloadPhase, true);
        QVERIFY(dialog() && dialog()->isWindow());
        QCOMPARE(dialog()->parentWidget()->objectName(), "GeneralWidget");

        QVERIFY(user().click("Stop"));
        // Two empty texts are expected here, against one when a download ends by itself.
        QVERIFY(eventually([&] { return statusTexts() == QStringList({"Downloading...", "", ""}); }));
        QVERIFY(!dialog() && downloads().isEmpty() && slicer().received(Msg::MANUAL_UPDATE).isEmpty());
        QCOMPARE(cloud().requests(CloudPath::updateInformation).size(), checks);
    }

    void outlastsTheDialogsParent()
    {
        QVERIFY(stallsHalfWay());
        askManually(downloadPhase, true);
        // Qt deletes children with their parent, so the dialog dies in the middle of the download.
        delete dialog()->parentWidget();

        cloud().release(CloudPath::installer);
        QVERIFY(getsTheInstaller(Msg::MANUAL_UPDATE));

        // A new dialog is made, and the download is still reported only once.
        slicer().clearRecords();
        // Without this the file on disk would be used again and nothing would be downloaded.
        QVERIFY(dataDirectory().remove(installerName));
        askManually(downloadPhase);
        QVERIFY(getsTheInstaller(Msg::MANUAL_UPDATE));
    }

    void survivesTheHostQuitting()
    {
        QVERIFY(stallsHalfWay());
        // The plugin goes while its download is stalled; the one started next must still be able
        // to complete its own.
        slicer().unloadPlugin();
        QVERIFY(!dialog());
        cloud().release(CloudPath::installer);

        QVERIFY(m_journey->start());
        askManually(downloadPhase);
        QVERIFY(getsTheInstaller(Msg::MANUAL_UPDATE));
    }

    void survivesTheHostQuittingToInstall()
    {
        // The string form looks the signal up at run time, so the signatures must match the
        // declared ones as text.
        connect(slicer().plugin(), SIGNAL(sendMsg2Manager(PluginMessageData)), this,
                SLOT(quitToInstall(PluginMessageData)));

        askAtStartUp();

        QVERIFY(getsTheInstaller(Msg::AUTO_UPDATE));
        QVERIFY(!slicer().plugin());
    }

private:
    Cloud &cloud() { return m_world.cloud(); }
    Slicer &slicer() { return m_journey->slicer; }
    User &user() { return m_journey->user; }
    // Looked up anew at each call, since the dialog comes and goes; null means there is none.
    static QWidget *dialog() { return User::find("UpdateWidget"); }

    void askManually(int phase, bool inPreferences = false)
    {
        slicer().sendFromMainWindow(Msg::MANUAL_UPDATE, {{Param::KESTRAFAB_VERSION, Slicer::version},
                                                         {Param::UPDATE_PHASE, phase},
                                                         {Param::PREFERENCE_SHOW, inPreferences}});
    }

    void askAtStartUp()
    {
        // The finished installer is announced under the type of the request, here AUTO_UPDATE, for
        // askManually() MANUAL_UPDATE.
        slicer().sendFromMainWindow(Msg::AUTO_UPDATE, {{Param::KESTRAFAB_VERSION, Slicer::version},
                                                       {Param::UPDATE_DO, 1},
                                                       {Param::UPDATE_PHASE, downloadPhase},
                                                       {Param::APP_STARTUP, true}});
    }

    // For the checks that may end without a word to the host.
    bool askAndAwaitTheReply()
    {
        // Counts the replies in the log. The plus sign allows several spaces before 11, and the
        // closing space keeps 110 from matching. The count is taken before asking, so earlier
        // replies don't end the wait.
        const auto replies = [] { return logText().count(QRegularExpression("Query Type: +11 ")); };
        const int before = replies();
        askManually(downloadPhase);
        return eventually([&] { return replies() > before; });
    }

    bool stallsHalfWay()
    {
        // Returns with the download still held, so callers can act in the middle of it and release
        // it later.
        cloud().spoilDownloads(everyRequest(Fault::Stalled));
        askManually(downloadPhase);
        return User::sees("M/3.00M");
    }

    bool hears(const QString &msg)
    {
        return eventually([&] { return !slicer().received(msg).isEmpty(); });
    }

    QStringList statusTexts()
    {
        QStringList texts;
        for (const PluginMessageData &message : slicer().received(Msg::CHECK_UPDATE_TEXT))
            texts << message.map.value(Param::CHECK_UPDATE_TEXT).toString();
        return texts;
    }

    bool downloadEnds()
    {
        // The list is searched for a whole empty entry, so "Downloading..." does not match.
        return eventually([&] { return statusTexts().contains(""); });
    }

    // Waits for the message, then checks the rest at once. Exactly one message may have come since
    // the records were cleared, and the exact file list rules out a partial file beside the
    // installer.
    bool getsTheInstaller(const QString &msg)
    {
        const QString path = dataDirectory().filePath(installerName);
        const QVariantMap expected = {{Param::KESTRAFAB_VERSION, "V1.3.0"}, {Param::KESTRAFAB_UPDATE_EXE, path}};
        return hears(msg) && slicer().received(msg).size() == 1 && slicer().received(msg).first().map == expected
               && downloads() == QStringList(installerName) && readFile(path) == m_installer;
    }

    // 12 bytes times 262144 are 3145728 bytes, which the dialog shows as the 3.00M that
    // stallsHalfWay() looks for.
    const QByteArray m_installer = QByteArray("an installer").repeated(256 * 1024);
    World m_world;
    // Declared after the world it refers to, so it is destroyed first.
    std::unique_ptr<Journey> m_journey;
};

TV_TEST_MAIN(TestUpdateJourney)
#include "tst_updatejourney.moc"
