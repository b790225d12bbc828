/*
 * Drives QHttpsSelect against a sandbox cloud and checks what it files, signals, sends and logs.
 * Before each test function or data row, init() makes a new cloud with one account, a session
 * token and a new client, whose signals are written to m_events as text in the order of their
 * emission. The tests send through send() and its shorthands, wait with received() for what the
 * cloud got and with heard() for what the client signalled, and then compare the events and the
 * store. Holding and releasing replies at the cloud lets them fix the order of arrival.
 */
#include "Http/qhttpsselect.h"

#include "Common/noticeid.h"
#include "sandbox/base/certificates.h"
#include "sandbox/cloud/cloud.h"
#include "tests/support/testing.h"

#include <QPointer>

using namespace Sandbox;
using namespace Testing;

namespace {

const QString authenticationNotice = "HTTP 407 Authentication Required Error. Please log in again.";

// A reply that has ended in an error which loopback cannot produce.
class FailedReply : public QNetworkReply
{
public:
    // setError() is protected in QNetworkReply. Naming it through the derived class satisfies the
    // access rule, and the resulting member pointer can be applied to any reply, so no FailedReply
    // object is needed.
    static void spoil(QNetworkReply *reply, NetworkError error) { (reply->*&FailedReply::setError)(error, {}); }
};

} // namespace

class TestQHttpsSelect : public QObject
{
    Q_OBJECT

    bool send(SELECT_CMD_TYPE kind, int method, const QString &path, const QByteArray &data = "{}")
    {
        return m_client->requestHttpServer({m_cloud->url(path), method, kind, data, {{"X-Auth-Token", m_token}}});
    }

    bool askForProfile() { return send(SELECT_CMD_TYPE_USER_INFO, RequestHttpsObject::Get, CloudPath::profile); }
    bool askForList() { return send(SELECT_CMD_TYPE_DEVICE_LIST, RequestHttpsObject::Post, CloudPath::printerList); }

    bool askForUpdate()
    {
        return send(SELECT_CMD_TYPE_OTA_INFORMATION, RequestHttpsObject::Post, CloudPath::updateInformation);
    }

    bool received(const QString &path, int count)
    {
        // Waits for exactly this many requests, so overshooting the number fails just as falling
        // short does. An empty path counts the requests to all paths.
        return eventually([&] { return m_cloud->requests(path).size() == count; });
    }

    bool heard(const QString &event, int count = 1)
    {
        return eventually([&] { return m_events.count(event) == count; });
    }

    QVariantMap filedData(SELECT_CMD_TYPE kind) { return m_client->getRecvList()->value(kind)["data"].toMap(); }

    Certificates m_certificates;
    std::unique_ptr<Cloud> m_cloud;
    // Becomes null when a receiver deletes the client. mayBeDestroyedByItsReceivers() waits for
    // that, and the delete in cleanup() then has nothing to do.
    QPointer<QHttpsSelect> m_client;
    QByteArray m_token;
    QStringList m_events;

private slots:
    void initTestCase() { m_certificates.trust(); }

    void init()
    {
        m_cloud = std::make_unique<Cloud>(m_certificates);
        m_cloud->addAccount({});
        // The token comes straight from the cloud, so the tests need no sign-in through the
        // client.
        const QJsonObject session = m_cloud->grantSession(Cloud::Account().email);
        m_token = session["data"]["auth_token"].toString().toUtf8();

        m_events.clear();
        m_client = new QHttpsSelect;
        // These recorders are connected before a test's own receivers. Qt calls slots in the order
        // of connection, so an event is in the list before a test reacts to it, even by deleting
        // the client.
        connect(m_client, &QHttpsSelect::responseFromServerSignal, this,
                [this](SELECT_CMD_TYPE kind) { m_events << QString("filed %1").arg(kind); });
        connect(m_client, &QHttpsSelect::requestFailedSignal, this,
                [this](SELECT_CMD_TYPE kind) { m_events << QString("failed %1").arg(kind); });
        connect(m_client, &QHttpsSelect::errorMessageSignal, this,
                [this](const QString &text, int id) { m_events << QString("%1 %2").arg(id).arg(text); });
        connect(m_client, &QHttpsSelect::logoutSignal, this, [this] { m_events << "sign out"; });
        connect(m_client, &QHttpsSelect::loginBtnEnbaleSignal, this, [this] { m_events << "enable Sign In"; });
        connect(m_client, &QHttpsSelect::enableOperateButtonSignal, this, [this] { m_events << "enable buttons"; });
    }

    void cleanup()
    {
        // The client goes first and takes its unanswered replies with it while the cloud still
        // exists.
        delete m_client;
        m_cloud.reset();
    }

    void repliesOutOfOrderLandUnderTheirOwnKinds()
    {
        m_cloud->offerUpdate({"2.0", "installer", "", false});
        // The profile is asked for first but held back, so the reply of kind 11, the update,
        // overtakes that of kind 0.
        m_cloud->holdNext(CloudPath::profile);
        QVERIFY(askForProfile());
        QVERIFY(askForUpdate());
        QVERIFY(heard("filed 11"));
        // The request has to reach the cloud before the release, which otherwise might find
        // nothing to let go.
        QVERIFY(received(CloudPath::profile, 1));
        m_cloud->release(CloudPath::profile);
        QVERIFY(heard("filed 0"));

        QCOMPARE(m_events, QStringList({"filed 11", "filed 0"}));
        QCOMPARE(filedData(SELECT_CMD_TYPE_USER_INFO)["nick_name"], Cloud::Account().nickName);
        QCOMPARE(filedData(SELECT_CMD_TYPE_OTA_INFORMATION)["version_name"], "2.0");
    }

    void aPostIsRefusedOnceAndOnlyBehindItsOwnKind()
    {
        m_cloud->holdNext(CloudPath::printerList);
        QVERIFY(askForList());
        QVERIFY(received(CloudPath::printerList, 1));
        QVERIFY(askForUpdate());
        QVERIFY(heard("filed 11"));

        // The first request is still held, so a second of its kind is turned down, and the signal
        // comes before the call returns. The refusal also clears the way: the next attempt is
        // sent, which makes two requests at the cloud but one filed reply.
        QVERIFY(!askForList());
        QCOMPARE(m_events.last(), "enable Sign In");
        QVERIFY(askForList());
        QVERIFY(heard("filed 2"));
        QCOMPARE(m_cloud->requests(CloudPath::printerList).size(), 2);

        QVERIFY(askForList());
        // Two GETs of one kind may be under way together; the bar shown above for a POST does not
        // apply to them.
        QVERIFY(askForProfile());
        QVERIFY(askForProfile());
        // The value 2 is none of Get, Post and Put, and such a method is turned down at once.
        QVERIFY(!send(SELECT_CMD_TYPE_DOMAIN, 2, CloudPath::domain));
    }

    void anAbandonedRequestLeavesNoTrace()
    {
        m_cloud->holdNext(CloudPath::printerList);
        m_cloud->holdNext(CloudPath::updateInformation);
        QVERIFY(askForList());
        QVERIFY(askForUpdate());
        QVERIFY(received({}, 2));

        // The profile has arrived by then, and only its delivery is still to come.
        connect(m_client->findChild<QNetworkAccessManager *>(), &QNetworkAccessManager::finished, this,
                [this](QNetworkReply *reply) {
                    // The slot runs for the replies released below as well, and those must not
                    // trigger it again.
                    if (reply->url().path() != CloudPath::profile)
                        return;
                    // Drops the profile just before its delivery and the list while it is held,
                    // then lets both held replies go. The update is not in the set and must still
                    // be filed.
                    m_client->abandonRequests({SELECT_CMD_TYPE_USER_INFO, SELECT_CMD_TYPE_DEVICE_LIST});
                    m_cloud->release(CloudPath::printerList);
                    m_cloud->release(CloudPath::updateInformation);
                });
        QVERIFY(askForProfile());
        // Once no reply object is left under the client, no late event can follow, so the list of
        // events is final.
        QVERIFY(eventually([&] { return m_client->findChildren<QNetworkReply *>().isEmpty(); }));

        QCOMPARE(m_events, QStringList("filed 11"));
        QCOMPARE(m_client->getRecvList()->keys(), {SELECT_CMD_TYPE_OTA_INFORMATION});
        // An abandoned POST no longer counts as pending, so its kind is accepted again at once.
        QVERIFY(askForList());
    }

    void sendsWhatItWasGiven_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("wire");
        const auto row = [](const char *name, int method, const QByteArray &data, const QByteArray &wire) {
            QTest::newRow(name) << method << data << wire;
        };
        row("POST", RequestHttpsObject::Post, R"({"a":1})", R"(POST /x?type=old {"a":1})");
        row("PUT", RequestHttpsObject::Put, "text", "PUT /x?type=old text");
        // An empty object leaves the query of the address alone. The expected text ends in a space
        // because the body after it is empty.
        row("GET without members", RequestHttpsObject::Get, "{}", "GET /x?type=old ");
        // Members replace the old query. They come sorted by name, the ampersand is escaped as
        // %26, and a number yields an empty value: "n":5 becomes n=.
        row("GET with members", RequestHttpsObject::Get, R"({"z":"a&b","n":5})", "GET /x?n=&z=a%26b ");
    }

    void sendsWhatItWasGiven()
    {
        QFETCH(int, method);
        QFETCH(QByteArray, data);

        QVERIFY(send(SELECT_CMD_TYPE_DOMAIN, method, "/x?type=old", data));
        QVERIFY(received("/x", 1));
        const Cloud::Request request = m_cloud->requests().first();
        QTEST(request.method + ' ' + request.target + ' ' + request.body, "wire");
        QCOMPARE(request.header("Content-Type"), "text/html; charset=utf-8");
        QCOMPARE(request.header("X-Auth-Token"), m_token);
    }

    void filesWhatIsNotAJsonObject()
    {
        m_cloud->replaceNext(CloudPath::profile, Cloud::Reply::text("<html>"));
        // This earlier entry has to give way: a reply that is no JSON object is filed as an empty
        // map, not ignored.
        m_client->setRecvList({{SELECT_CMD_TYPE_USER_INFO, {{"code", 0}}}});
        // Taken before the requests and read after the replies, so it must refer to the store
        // itself and not to a snapshot.
        const ReplyMap replies = m_client->getRecvList();
        QVERIFY(askForProfile());
        QVERIFY(send(SELECT_CMD_TYPE_PRIVACY, RequestHttpsObject::Get, CloudPath::privacy));
        QVERIFY(heard("filed 0") && heard("filed 16"));

        QVERIFY(replies->value(SELECT_CMD_TYPE_USER_INFO).isEmpty());
        // For this kind the address of the page is filed, as a QUrl and not as text.
        QCOMPARE(replies->value(SELECT_CMD_TYPE_PRIVACY),
                 QVariantMap({{"QUrl", QUrl(m_cloud->url(CloudPath::privacyPage))}}));
    }

    void aRefusedTokenIsShownAndThenSignsOut()
    {
        m_cloud->revokeSessions();
        QVERIFY(askForList());
        // Waits for the last event of the sequence, so that the comparison sees the complete list.
        // The notice has to come before the sign-out.
        QVERIFY(heard("enable Sign In"));
        QCOMPARE(m_events, QStringList({"enable buttons", "failed 2", "-1 " + authenticationNotice, "sign out",
                                        "enable Sign In"}));
        QVERIFY(m_client->getRecvList()->isEmpty());
        // The failure ended the pending state of this kind, or the new POST would be refused.
        QVERIFY(askForList());
    }

    void aNetworkErrorHasItsNotice_data()
    {
        QTest::addColumn<QNetworkReply::NetworkError>("error");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        const auto row = [](const char *name, QNetworkReply::NetworkError error, int id, const QString &text) {
            QTest::newRow(name) << error << id << text;
        };
        row("no host", QNetworkReply::HostNotFoundError, NOTICE_NO_NETWORK, "No network detected. Please check.");
        row("cancelled", QNetworkReply::OperationCanceledError, -1, "Operation canceled.");
        row("time-out", QNetworkReply::TimeoutError, -1, "Timeout error.");
        row("unknown", QNetworkReply::UnknownNetworkError, NOTICE_UNKNOWN_NETWORK_ERROR,
            "Unknown network error, please check if your computer's network is connected.");
        // An empty text stands for no notice at all, so the expected list keeps two entries.
        row("server error", QNetworkReply::InternalServerError, -1, "");
    }

    void aNetworkErrorHasItsNotice()
    {
        QFETCH(QNetworkReply::NetworkError, error);
        QFETCH(int, id);
        QFETCH(QString, text);

        // The cloud answers normally. The error is planted when the manager reports the reply as
        // finished, before the client evaluates it.
        connect(m_client->findChild<QNetworkAccessManager *>(), &QNetworkAccessManager::finished, this,
                [error](QNetworkReply *reply) { FailedReply::spoil(reply, error); });
        QVERIFY(askForProfile());
        QVERIFY(heard("enable Sign In"));

        QStringList expected = {"failed 0", "enable Sign In"};
        if (!text.isEmpty())
            expected.insert(1, QString("%1 %2").arg(id).arg(text));
        QCOMPARE(m_events, expected);
        QVERIFY(m_client->getRecvList()->isEmpty());
    }

    void mayBeDestroyedByItsReceivers_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("inside a reply") << false;
        QTest::newRow("inside a notice") << true;
    }

    void mayBeDestroyedByItsReceivers()
    {
        QFETCH(bool, refused);
        if (refused)
            m_cloud->revokeSessions();
        // The client is deleted while it is emitting. Which signal does it depends on the row: the
        // notice if the token is refused, the filed reply otherwise.
        connect(m_client, &QHttpsSelect::responseFromServerSignal, this, [this] { delete m_client; });
        connect(m_client, &QHttpsSelect::errorMessageSignal, this, [this] { delete m_client; });

        // Keeps one request open, so that the client is destroyed with work outstanding.
        m_cloud->holdNext(CloudPath::profile);
        QVERIFY(askForProfile());
        QVERIFY(askForList());
        QVERIFY(eventually([&] { return !m_client; }));
        // The list must end with the signal that deleted the client; the sign-out that otherwise
        // follows the notice may not be emitted any more.
        QCOMPARE(m_events.last(), refused ? "-1 " + authenticationNotice : "filed 2");
    }

    void anUntrustedServerReceivesNothing_data()
    {
        QTest::addColumn<QByteArray>("serverName");
        QTest::addColumn<bool>("trusted");
        // Here the name fits the loopback address but the authority is unknown to the client; the
        // next row is the reverse.
        QTest::newRow("foreign authority") << QByteArray("IP:127.0.0.1") << false;
        QTest::newRow("another host's certificate") << QByteArray("DNS:elsewhere.example") << true;
    }

    void anUntrustedServerReceivesNothing()
    {
        QFETCH(QByteArray, serverName);
        QFETCH(bool, trusted);
        const Certificates certificates(serverName);
        if (trusted)
            certificates.trust();
        // Replaces the cloud made by init(). send() takes the address from m_cloud at the time of
        // the call, so the request goes to the new one.
        m_cloud = std::make_unique<Cloud>(certificates);

        QVERIFY(askForList());
        QVERIFY(heard("failed 2"));
        // The connection fails during the TLS handshake, before HTTP begins, so neither token nor
        // body is sent.
        QVERIFY(m_cloud->requests().isEmpty());
    }

    void logsRequestsWithoutCredentials()
    {
        QVERIFY(send(SELECT_CMD_TYPE_LOGIN, RequestHttpsObject::Post, CloudPath::login, R"({"answer":"hidden-1"})"));
        QVERIFY(send(SELECT_CMD_TYPE_DSK, RequestHttpsObject::Post, CloudPath::transferKeys,
                     R"({"dsk_key":"hidden-2","sn":"shown"})"));

        // Read without waiting, since a request is logged before requestHttpServer() returns. The
        // name of the token header may appear but not its value, and the serial number stays
        // readable beside the key that is left out.
        const QString log = logText();
        QVERIFY(log.contains("Url: " + m_cloud->url(CloudPath::login)));
        QVERIFY(log.contains("Header: X-Auth-Token"));
        QVERIFY(log.contains(R"("sn":"shown")"));
        QVERIFY(!log.contains(m_token));
        QVERIFY(!log.contains("hidden-"));
    }

    void aPlainDownloadIsFiledLikeAnyReply()
    {
        const QString path = writeFile(besideApplication("privacy.html"), "hello");
        // The digest is the MD5 of "hello". ignoreMessage() also fails the test if the message
        // does not come, so this line checks the log.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Md5: .*5d41402abc4b2a76b9719d911017c592"));
        m_client->reuqestHttpDownload(m_cloud->url(CloudPath::privacyPage));
        QVERIFY(heard("filed 12"));
        QCOMPARE(readFile(path), "hello");
    }
};

TV_TEST_MAIN(TestQHttpsSelect)
#include "tst_qhttpsselect.moc"
