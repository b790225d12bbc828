/*
 * Signs in and out against sandbox servers and checks what the client sends, announces and keeps.
 * A sign-in asks for the login and then for the profile, and tests step in at either request by
 * replacing or holding its reply. Two further clouds take the place of the EU and QA servers, so
 * the cloud that gets a request shows which server was chosen. The sign-out tests check that the
 * credentials, the printers and the broker connection go, and that late replies bring nothing
 * back.
 */
#include "P2P/qp2pbreakpoint.h"

#include "tests/Network/rig.h"

#include <QSettings>

using namespace Sandbox;
using namespace Testing;

// Needed for the data column and QFETCH of this type; it has to stand at global scope, ahead of
// their use.
Q_DECLARE_METATYPE(Sandbox::Cloud::Reply)

class TestSignIn : public QObject
{
    Q_OBJECT

    World m_world;
    // Both clouds borrow the world's certificates, so m_world must stay declared before them.
    Cloud m_euCloud{m_world.certificates()};
    Cloud m_qaCloud{m_world.certificates()};

    Cloud &cloud() { return m_world.cloud(); }
    int countOf(const char *path) { return cloud().requests(path).size(); }

    void requestSignIn(const Rig &rig) const
    {
        rig.api->setCurrentRegion(World::homeRegion);
        rig.controller->selectLoginSlot(m_world.account().email, m_world.account().password);
    }

private slots:
    void initTestCase()
    {
        World::Plan plan;
        plan.printers = {{"Workshop"}};
        QVERIFY(m_world.start(plan));
        // The addresses are known only once the clouds exist, so the file is written here, before
        // the first controller reads it.
        QSettings settings(besideApplication("network.ini"), QSettings::IniFormat);
        settings.setValue("eu/api", m_euCloud.address());
        settings.setValue("qa/api", m_qaCloud.address());
    }

    // Empties the application's settings so that one test's language or server does not reach the
    // next. The server addresses are in a file of their own and stay.
    void init() { QSettings().clear(); }

    void aRefusedOrGarbledReplySignsNobodyIn_data()
    {
        using Reply = Cloud::Reply;
        QTest::addColumn<QString>("path");
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<QString>("text");

        const QJsonObject data{{"privilege", 0}, {"auth_token", "t"}};
        const char general[] = "Something's wrong. Try again later.";
        // The data would do for a sign-in, so it is the code alone, absent here and not a number
        // in the next row, that causes the refusal.
        QTest::newRow("no code") << CloudPath::login << Reply::json({{"data", data}}) << general;
        QTest::newRow("code as text") << CloudPath::login << Reply::json({{"code", "ok"}, {"data", data}}) << general;
        // In the profile rows the login itself succeeds and the request after it fails, which must
        // count as not signed in.
        QTest::newRow("profile is a web page") << CloudPath::profile << Reply::text("<html>") << "";
        QTest::newRow("profile refused") << CloudPath::profile << Reply::apiError(401) << "";
        QTest::newRow("code without a text") << CloudPath::login << Reply::apiError(100025) << "";
        // The server's own wording is replaced by a text that tells the user how long to wait.
        QTest::newRow("locked out")
            << CloudPath::login << Reply::apiError(26006, "over the api request limit")
            << "Due to 5 failed login attempts, your account has been disabled for 10 minutes. Please try again later.";
    }

    void aRefusedOrGarbledReplySignsNobodyIn()
    {
        QFETCH(QString, path);
        QFETCH(Cloud::Reply, reply);
        QFETCH(QString, text);
        const Rig rig;
        const QSignalSpy states(rig.controller.get(), &QNetworkObject::loginStatusChangedSignal);
        const QSignalSpy errors(rig.api.data(), &LoginApi::loginCountErrorSignal);

        cloud().replaceNext(path, reply);
        requestSignIn(rig);

        QVERIFY(eventually([&] { return !states.isEmpty(); }));
        QCOMPARE(states.first().first(), false);
        // An absent error signal reads as an empty text too, so rows with an empty text do not
        // tell the two apart.
        QCOMPARE(errors.value(0).value(0).toString(), text);
        // Nothing may be saved either, or the next start would sign in with it.
        QVERIFY(!rig.api->readLoginInfoJsonFile().isValid());
    }

    void onlyPrivilegeOneBringsTheServerChoice()
    {
        const Rig rig;
        const QSignalSpy choices(rig.api.data(), &LoginApi::privilegeChangedSignal);
        // Three replies give only two signals: privilege 1 turns the choice on, and the absent
        // privilege and the 2 together turn it off once.
        for (const QVariantMap &data : {QVariantMap{{"privilege", 1}}, {{"user_id", "7"}}, {{"privilege", 2}}})
            rig.receive(SELECT_CMD_TYPE_LOGIN, {{"code", 0}, {"data", data}});
        QCOMPARE(QList<QVariantList>(choices), QList<QVariantList>({{true}, {false}}));
    }

    void aGarbledCaptchaIsNotShown()
    {
        const Rig rig;
        const QSignalSpy captchas(rig.api.data(), &LoginApi::verificationLoginSignal);
        // The reply has an id but nothing to show for it.
        rig.receive(SELECT_CMD_TYPE_CAPTCHA, {{"data", QVariantMap{{"captcha_id", "7"}}}});
        QVERIFY(captchas.isEmpty());
    }

    void aSavedSignInChoosesItsServer_data()
    {
        QTest::addColumn<QVariant>("region");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("expected");
        // In the first four rows the stored server differs from the expected one, so merely
        // keeping it would fail. Only a stored QA outweighs the region.
        QTest::newRow("US group, mixed case") << QVariant("Ca") << int(EU) << int(US);
        QTest::newRow("elsewhere") << QVariant("de") << int(US) << int(EU);
        QTest::newRow("not in the region table") << QVariant("nz") << int(EU) << int(US);
        QTest::newRow("no region") << QVariant() << int(EU) << int(US);
        QTest::newRow("QA outweighs the region") << QVariant("ca") << int(QA) << int(QA);
    }

    void aSavedSignInChoosesItsServer()
    {
        QFETCH(QVariant, region);
        QFETCH(int, stored);
        QFETCH(int, expected);
        // The row's name serves as token, so the profile request at the end can be traced to this
        // very sign-in.
        QVariantMap data{{"privilege", 0}, {"auth_token", QTest::currentDataTag()}};
        if (region.isValid())
            data["ab_code"] = region;
        // Saves a sign-in as an earlier run of the application would have; the Rig created below
        // finds it and uses it.
        LoginApi earlier;
        earlier.sethttpSelectData(ReplyMap::create(Replies{{SELECT_CMD_TYPE_LOGIN, {{"code", 0}, {"data", data}}}}));
        earlier.setLogin(true);
        earlier.setEnvironmentToConfig(EnvironmentType(stored));

        // Indexed by EnvironmentType, so the order must follow that enum.
        const Cloud *servers[] = {&cloud(), &m_euCloud, &m_qaCloud};
        const Cloud &server = *servers[expected];
        // Counted before the Rig exists, because its controller asks for the profile without being
        // told to.
        const int before = server.requests(CloudPath::profile).size();
        const Rig rig;

        QVERIFY(eventually([&] { return server.requests(CloudPath::profile).size() > before; }));
        QCOMPARE(server.requests(CloudPath::profile).last().header("X-Auth-Token"), QTest::currentDataTag());
    }

    void theHeadersFollowTheLanguageAndTheToken()
    {
        const Rig rig;
        const auto headers = [&](int language) {
            QSettings().setValue("CurrentLanguage", language);
            QJsonObject headers;
            rig.controller->getRequestJsonHeader(headers, false);
            return headers;
        };
        QCOMPARE(headers(2)["Language"], "ja");
        QCOMPARE(headers(1)["Language"], "zh");
        QCOMPARE(headers(7)["Language"], "zh");
        // The keys come out sorted. X-Auth-Token is absent from them because nobody has signed in
        // yet.
        QCOMPARE(headers(0).keys().join(' '), "App_name App_version Content-Type Country Language Model_type Openudid "
                                              "Os_type Os_version Timezone User_country");

        rig.receive(SELECT_CMD_TYPE_LOGIN, {{"code", 0}, {"data", QVariantMap{{"auth_token", "t"}}}});
        QCOMPARE(headers(0)["X-Auth-Token"], "t");
    }

    void signingOutLeavesTheBrokerAndForgetsTheCredentials()
    {
        const Rig rig;
        requestSignIn(rig);
        // The broker connection must be up before its log is counted, or a late first connection
        // would pass for a reconnect.
        QVERIFY(printersAreHeard(m_world));
        QVERIFY(rig.api->getOnlined());
        const QSignalSpy stops(rig.controller->findChild<QP2PBreakPointCtrl *>(),
                               &QP2PBreakPointCtrl::threadStatusChanged);
        const auto connections = [&] { return m_world.broker().log().count("New client connected"); };
        const auto departures = [&] {
            return m_world.broker().log().count(QRegularExpression("disconnected|closed its"));
        };
        const int connectionsBefore = connections();
        const int departuresBefore = departures();

        rig.controller->logoutStateSlot();

        // Nothing is waited for here: these states must be gone by the time the slot returns.
        QVERIFY(!rig.api->getOnlined());
        QVERIFY(stops.contains({0}));
        QVERIFY(rig.api->getPassword().isEmpty());
        QVERIFY(rig.api->getDeviceObjectListRef().isEmpty());
        QVERIFY(!rig.api->getCurrentDeviceObject());
        QVERIFY(rig.controller->getHttpsSelect()->getRecvList()->isEmpty());

        const int captchas = countOf(CloudPath::captcha);
        rig.controller->selectFromGraphValidateCode();
        QVERIFY(eventually([&] { return countOf(CloudPath::captcha) > captchas; }));
        // The next request must no longer carry the old token.
        QVERIFY(cloud().requests(CloudPath::captcha).last().header("X-Auth-Token").isEmpty());

        constexpr int longerThanTheReconnectPause = 4000;
        QVERIFY(eventually([&] { return departures() > departuresBefore; }));
        // Waits the full four seconds for something that must not happen, long enough for a
        // pending reconnect to show itself.
        QVERIFY(!eventually([&] { return connections() > connectionsBefore; }, longerThanTheReconnectPause));
    }

    void aLateReplyDoesNotUndoASignOut()
    {
        const Rig rig;
        const int before = countOf(CloudPath::profile);
        cloud().holdNext(CloudPath::profile);
        requestSignIn(rig);
        // Signing out only once the profile request has arrived puts the sign-out between the
        // request and its reply.
        QVERIFY(eventually([&] { return countOf(CloudPath::profile) > before; }));

        rig.controller->logoutStateSlot();
        cloud().release(CloudPath::profile);

        QVERIFY(!eventually([&] { return rig.api->isLoggedin(); }, 500));
    }

    void anExpiredSessionSignsTheUserOut()
    {
        const Rig rig;
        QVERIFY(rig.signIn(m_world));
        cloud().revokeSessions();
        // The client learns of the revoked session only through its next request, so one is made
        // here.
        rig.controller->selectPrintList();

        QVERIFY(rig.user.readsMessage("Please log in again."));
        QVERIFY(eventually([&] { return !rig.api->isLoggedin(); }));
        QVERIFY(rig.api->getDeviceObjectListRef().isEmpty());
    }
};

TV_TEST_MAIN(TestSignIn)
#include "tst_signin.moc"
