/*
 * Checks LoginApi against a shared map of prepared server replies and against real files for the
 * saved login, the regions and the version. init() writes valid files, clears the stored settings
 * and makes a new LoginApi for each test and data row, so a test may damage or change them.
 * signIn() puts a login reply in the map and calls setLogin(), which saves it; a second LoginApi
 * then shows what was really stored and not just held in memory. Further tests cover the current
 * printer, printer snapshots and time zones.
 */
#include "Control/loginapi.h"

#include "Control/qcountry.h"
#include "tests/support/testing.h"

#include <QDir>
#include <QSettings>

using namespace Testing;

namespace {

// The exact file that signIn("example") must produce. If the way of storing changes, the
// comparison with this text fails.
const QByteArray knownLoginFile =
    "VPi1q/1GSgwLxgaSk/77wM5TBquOcvDjQ4/BhBbEoRtzUW+4xKkdlOo+MXitofu/gXOmpnSXA2+cOEaUWqygRhb5scA82+cDdqB+u+7GrBM=";

const QByteArray regions = R"({"data": [
    {"name": "Canada", "code": "ca", "phoneCode": 1},
    {"name": "Germany", "code": "DE", "phoneCode": "49"},
    {"name": "Germany", "code": "XX"}]})";

QVariantMap replyWith(const QVariantMap &data)
{
    return {{"code", 0}, {"data", data}};
}

QVariantMap signInReply(const QString &token)
{
    return replyWith({{"auth_token", token}});
}

} // namespace

class TestLoginApi : public QObject
{
    Q_OBJECT

    void signIn(const QString &token)
    {
        m_replies->insert(SELECT_CMD_TYPE_LOGIN, signInReply(token));
        m_api->setLogin(true);
    }

    QString loginFile() const { return m_api->getKestrafabPath() + "/login.json"; }

    std::unique_ptr<LoginApi> m_api;
    ReplyMap m_replies;

private slots:
    void initTestCase()
    {
        writeFile(besideApplication("network.ini"), "[cloud]\nstaffDomains=staff.example, lab.example\n");
    }

    void init()
    {
        writeFile(besideApplication("region.json"), regions);
        writeFile(besideApplication("config.ini"), "[AppVersion]\nversion=1300\n");
        QSettings().clear();
        m_replies = ReplyMap::create();
        m_api = std::make_unique<LoginApi>();
        m_api->sethttpSelectData(m_replies);
    }

    void cleanup()
    {
        // loginFile() asks m_api for the folder, so the file goes first.
        QFile::remove(loginFile());
        m_api.reset();
    }

    void readsTheUserFromTheProfile_data()
    {
        QTest::addColumn<QByteArray>("profile");
        // Name, email, user id, image and environments, joined by bars.
        QTest::addColumn<QString>("seen");
        const auto row = [](const char *name, const QByteArray &profile, const QString &seen) {
            QTest::newRow(name) << profile << seen;
        };
        row("whole", R"({"nick_name":"Ada","email":"a@b.example","user_id":"u1","avatar":"https://b.example/a"})",
            "Ada|a@b.example|u1|https://b.example/a|US EU");
        // The name is cut at the last at sign, which gives a@b, and the domain after it,
        // lab.example, is a staff domain, so QA is added.
        row("no nickname", R"({"nick_name":"","email":"a@b@lab.example"})", "a@b|a@b@lab.example|||US EU QA");
        row("no at sign", R"({"email":"staff.example"})", "staff.example|staff.example|||US EU");
        // A JSON number can be held as a double, and must still come out as plain digits and not
        // as 1e+06.
        row("numeric id", R"({"user_id":1000000})", "||1000000||US EU");
    }

    void readsTheUserFromTheProfile()
    {
        QFETCH(QByteArray, profile);
        m_replies->insert(SELECT_CMD_TYPE_USER_INFO,
                          replyWith(QJsonDocument::fromJson(profile).object().toVariantMap()));

        const QStringList seen = {m_api->getUserName(), m_api->getUserEmail(), m_api->getUserId(),
                                  m_api->getUserImage().toString(), m_api->getAllEnvironment().join(' ')};
        QTEST(seen.join('|'), "seen");
        QVERIFY(m_api->getAuthToken().isEmpty());
        // Asking for the missing login reply must not add an entry to the shared map.
        QCOMPARE(m_replies->size(), 1);
        QVERIFY(LoginApi().getUserName().isEmpty());
    }

    void theLoginFileHasItsFormatAndIsPrivate()
    {
        QVERIFY(QDir(m_api->getKestrafabPath()).removeRecursively());
        signIn("example");
        QCOMPARE(readFile(loginFile()), knownLoginFile);
        QCOMPARE(LoginApi().readLoginInfoJsonFile().toMap(), signInReply("example"));

        // Whoever has the earlier file open sees it whole, and its permissions are not inherited.
        QFile earlier(loginFile());
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QVERIFY(earlier.setPermissions(earlier.permissions() | QFile::ReadGroup | QFile::ReadOther));
        signIn("another");
        QCOMPARE(earlier.readAll(), knownLoginFile);
        // Qt reports the rights of the current user besides the owner's, so both pairs appear; the
        // group and other rights set above are gone.
        QCOMPARE(QFile::permissions(loginFile()),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        QCOMPARE(QDir(m_api->getKestrafabPath()).entryList({"login*"}), QStringList("login.json"));
    }

    void theSavedLoginFollowsTheFile()
    {
        // Every length of padding, from none to fifteen bytes.
        for (int length = 1; length <= 16; ++length) {
            signIn(QString(length, 't'));
            QCOMPARE(m_api->readLoginInfoJsonFile().toMap(), signInReply(QString(length, 't')));
        }

        // Without a login reply, setLogin(true) must leave a readable login in the file.
        m_replies->clear();
        m_api->setLogin(true);
        QVERIFY(LoginApi().readLoginInfoJsonFile().isValid());

        m_api->setLogin(false);
        QVERIFY(!m_api->isLoggedin());
        QVERIFY(!QFile::exists(loginFile()));
        QVERIFY(!m_api->readLoginInfoJsonFile().isValid());
    }

    void damagedFilesCountAsAbsent_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("binary") << QByteArray("\0\xff[\n=}", 6);
        // 50 Base64 characters decode to 37 bytes, which is no multiple of the 16-byte block,
        // while the 64 in the next row give 48 bytes, three whole blocks.
        QTest::newRow("cut within a block") << knownLoginFile.left(50);
        QTest::newRow("cut between blocks") << knownLoginFile.left(64);
        QTest::newRow("foreign blocks") << QByteArray(48, 'x').toBase64();
        QTest::newRow("JSON of another shape") << QByteArray(R"({"data": 7})");
    }

    void damagedFilesCountAsAbsent()
    {
        QFETCH(QByteArray, content);
        QCOMPARE(m_api->getMVersion(), 1300);
        for (const QString &path : {loginFile(), besideApplication("region.json"), besideApplication("config.ini")})
            writeFile(path, content);

        LoginApi api;
        QVERIFY(!api.readLoginInfoJsonFile().isValid());
        QVERIFY(api.getRegionList().isEmpty());
        QCOMPARE(api.getMVersion(), 0);
    }

    void theRegionChoosesTheEnvironment()
    {
        QSignalSpy switches(m_api.get(), &LoginApi::switchToEnvironment);
        QCOMPARE(m_api->getRegionList(), QStringList({"Canada", "Germany", "Germany"}));
        // The search ignores case and takes the first Germany, so the result is DE and not XX.
        QCOMPARE(m_api->getRegionCode("GERMANY"), "DE");
        QCOMPARE(m_api->getEnvironmentToConfig(), -1);
        QCOMPARE(m_api->getCurrentEnvironment(), EnvironmentType::EU);

        m_api->setCurrentRegionCode("CA");
        // This call and the next are ignored, so Canada stays: the name must match exactly and the
        // code must be in capitals, even where the file has ca.
        m_api->setCurrentRegion("GERMANY");
        m_api->setCurrentRegionCode("de");
        QCOMPARE(m_api->getCurrentRegion(), "Canada");
        QCOMPARE(m_api->getCurrentEnvironment(), EnvironmentType::US);

        m_api->setCurrentRegion("Germany");
        QCOMPARE(m_api->getCurrentRegionCode(), "DE");
        // The moves to Canada and to Germany are announced, the ignored calls are not.
        QCOMPARE(QList<QVariantList>(switches), QList<QVariantList>({{0}, {1}}));

        m_api->setEnvironmentToConfig(EnvironmentType::US);
        // Configuring an environment does not move the running object; the LoginApi made below
        // starts with the stored one.
        QCOMPARE(m_api->getCurrentEnvironment(), EnvironmentType::EU);
        m_api->setEnvironmentToConfig(EnvironmentType::QA);
        QCOMPARE(LoginApi().getCurrentEnvironment(), EnvironmentType::QA);
    }

    void onlyASuccessfulReplyNamesTheServer()
    {
        QVariantMap &reply = (*m_replies)[SELECT_CMD_TYPE_DOMAIN];
        reply = replyWith({{"domain", "https://eu.example"}});
        QCOMPARE(m_api->getCurrentServerAddress(), QUrl("https://eu.example"));
        // A missing code would read as 0 when converted to a number, so its absence has to be told
        // apart from success.
        reply.remove("code");
        QVERIFY(m_api->getCurrentServerAddress().isEmpty());
    }

    void keepsTheCurrentPrinter()
    {
        QList<DeviceObjectPtr> &printers = m_api->getDeviceObjectListRef();
        // Serial numbers that differ by case are different printers, and of two equal ones the
        // first is chosen.
        for (const char *sn : {"a", "A", "A"}) {
            printers.append(DeviceObjectPtr::create());
            printers.last()->sn = sn;
        }
        QSignalSpy announced(m_api.get(), &LoginApi::updateCurrentSn);

        m_api->setCurrentDeviceObject(printers[0]);
        m_api->setCurrentDeviceFromSn("A");
        m_api->setCurrentDeviceFromSn("unknown");
        // A null printer is ignored like an unknown number; it takes clearCurrentDeviceObject() to
        // empty the choice.
        m_api->setCurrentDeviceObject({});
        QCOMPARE(m_api->getCurrentDeviceObject(), printers[1]);
        QCOMPARE(QList<QVariantList>(announced), QList<QVariantList>({{"a"}}));

        m_api->clearCurrentDeviceObject();
        QVERIFY(!m_api->getCurrentDeviceObject());
    }

    void aSnapshotCoversOnlyTheDisplayState()
    {
        DeviceObject printer;
        DeviceObject snapshot;
        printer.is_command = true;
        printer.autoLevelProgress = 3;
        // autoLevelProgress is 3 here and -1 in the snapshot, and yet the two count as equal.
        QVERIFY(snapshot == printer);

        printer.usbFilePages = {"page"};
        QVERIFY(snapshot != printer);
        snapshot = printer;
        QVERIFY(snapshot == printer);
        // Assignment leaves this field out just as the comparison does, so the snapshot keeps its
        // -1.
        QCOMPARE(snapshot.autoLevelProgress, -1);
    }

    void namesTheCountryOfATimeZone()
    {
        QCOMPARE(QCountry().getCurrentCountry(QTimeZone("America/New_York")), "UnitedStates");
        QCOMPARE(QCountry().getCurrentCountry(QTimeZone("Asia/Seoul")), "SouthKorea");
        QCOMPARE(QCountry().getCurrentCountry(QTimeZone()), "AnyCountry");
    }
};

TV_TEST_MAIN(TestLoginApi)
#include "tst_loginapi.moc"
