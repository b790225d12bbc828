#include "tests/journeys/journey.h"

using namespace Sandbox;
using namespace Testing;

namespace {

QString debugStream;
QtMessageHandler testLibraryHandler = nullptr;

void recordDebugStream(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    static QBasicMutex mutex;
    const QMutexLocker lock(&mutex);
    debugStream += text;
    testLibraryHandler(type, context, text);
}

} // namespace

class TestSignInJourney : public QObject
{
    Q_OBJECT

    World m_world;

private slots:
    void initTestCase()
    {
        testLibraryHandler = qInstallMessageHandler(recordDebugStream);
        World::Plan plan;
        plan.reportInterval = 0;
        QVERIFY(m_world.start(plan));
    }

    void aWrongPasswordAndACaptchaComeBeforeTheSignIn()
    {
        const Cloud::Account &account = m_world.account();
        Journey journey(m_world);
        User &user = journey.user;
        QVERIFY(journey.start());
        QVERIFY(journey.openSignIn());

        QVERIFY(user.enterCredentials(account.email, "not-the-password"));
        QVERIFY(user.sees("The account or password is incorrect."));
        QVERIFY(!journey.isSignedIn());

        m_world.cloud().requireCaptcha(account.email);
        QVERIFY(user.enterCredentials(account.email, account.password));
        QVERIFY(user.sees("Captcha Needed"));
        QVERIFY(eventually([] { return User::find("Verification Code"); }));
        QVERIFY(user.type("Verification Code", m_world.cloud().captchaAnswer()));
        QVERIFY(user.enterCredentials(account.email, account.password));

        QVERIFY(journey.goesLive());
        QVERIFY(journey.isSignedIn());
        QVERIFY(!User::find("LogInWidget"));
        for (const char *printer : {"Workshop", "Studio", "Garage"})
            QVERIFY(User::shows(printer));
        QCOMPARE(m_world.cloud().requests(CloudPath::login).last().json()["ab"], "US");
    }

    void thePrinterOnShowIsLiveAndItsAlertIsShown()
    {
        constexpr int nozzleNotice = 1003;
        constexpr int filamentAlert = 6;
        Journey journey(m_world);
        QVERIFY(journey.startSignedIn());
        QVERIFY(journey.user.pickRow("Studio"));

        const auto reportNozzle = [&](int printer, int degrees) {
            m_world.printer(printer).publish(
                QJsonObject{{"commandType", nozzleNotice}, {"currentTemp", degrees * 100}});
        };
        reportNozzle(0, 143);
        reportNozzle(1, 187);
        QVERIFY(journey.user.sees("187"));
        QVERIFY(!User::shows("143"));
        QVERIFY(journey.user.pickRow("Workshop"));
        QVERIFY(journey.user.sees("143"));

        const int lists = m_world.cloud().requests(CloudPath::printerList).size();
        m_world.printer(0).raiseFirmwareAlert(filamentAlert);
        QVERIFY(journey.user.readsMessage("Filament transfer interrupted"));
        QVERIFY(eventually([&] { return m_world.cloud().requests(CloudPath::printerList).size() > lists; }));
        QVERIFY(journey.goesLive());
        QCOMPARE(journey.user.messages().filter("Filament").size(), 1);
        QCOMPARE(m_world.printer(0).unreadableMessages() + m_world.printer(1).unreadableMessages(), 0);
    }

    void aRestartRemembersTheUserUntilTheySignOut()
    {
        Journey journey(m_world);
        QVERIFY(journey.startSignedIn());
        const int signIns = m_world.cloud().requests(CloudPath::login).size();

        journey.slicer.unloadPlugin();
        QVERIFY(journey.start());
        QVERIFY(journey.goesLive());
        QVERIFY(journey.isSignedIn());
        QCOMPARE(m_world.cloud().requests(CloudPath::login).size(), signIns);

        QVERIFY(journey.signOut());
        QVERIFY(!User::shows("Workshop"));
        QVERIFY(journey.user.enterCredentials(m_world.account().email, m_world.account().password));
        QVERIFY(journey.goesLive());
        QVERIFY(User::shows("Workshop"));
        QVERIFY(journey.signOut());

        journey.slicer.unloadPlugin();
        const int profiles = m_world.cloud().requests(CloudPath::profile).size();
        QVERIFY(journey.start());
        QVERIFY(journey.signIn());
        QCOMPARE(m_world.cloud().requests(CloudPath::profile).size(), profiles + 1);
    }

    void noCredentialIsLogged()
    {
        {
            Journey journey(m_world);
            QVERIFY(journey.startSignedIn());
            QVERIFY(journey.printOn("Studio", journey.slicer.gcodeFile()));
            QVERIFY(eventually([&] { return !m_world.printer(1).startedJobs().isEmpty(); }));
        }

        QStringList secrets{m_world.account().email, m_world.account().password};
        for (const Cloud::Station &station : m_world.stations())
            secrets << station.secretKey << station.linkAddress << station.linkId << station.transferKey;
        for (const Cloud::Request &request : m_world.cloud().requests())
            secrets << request.header("X-Auth-Token") << request.json()["password"].toString();
        secrets.removeAll("");

        // In the sandbox, a printer's init string happens to be its address, which is no secret.
        const QString written = logText().remove(QRegularExpression("Remote Addr : .*")) + debugStream;
        QVERIFY(written.contains("Select DSK: ") && written.contains("Login Infor: "));
        for (const QString &secret : secrets)
            QVERIFY2(!written.contains(secret), qPrintable(secret));
    }
};

TV_TEST_MAIN(TestSignInJourney)
#include "tst_signinjourney.moc"
