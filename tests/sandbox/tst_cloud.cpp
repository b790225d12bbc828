/*
 * Checks the sandbox cloud through real network requests: signing in, printer keys, installer
 * downloads, log uploads and shutting down. Each test gets a new Cloud holding the same account,
 * while the network manager and the token carry over from test to test. signIn() stores the token
 * that request() puts on later calls, so a call that needs a session has to follow a successful
 * signIn(). Replies are read through bodyOf(), which waits for them to finish.
 */
#include "sandbox/cloud/cloud.h"

#include "Http/ecdhhttp.h"
#include "sandbox/base/certificates.h"
#include "tests/support/testing.h"

#include <QHttpMultiPart>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QSslSocket>

using namespace Sandbox;
using namespace Testing;

Q_DECLARE_METATYPE(Cloud::DownloadFault)

class TestCloud : public QObject
{
    Q_OBJECT

    QNetworkRequest request(const QString &url) const
    {
        QNetworkRequest result{QUrl(url.startsWith('/') ? m_cloud->url(url) : url)};
        result.setRawHeader("App_name", "kestra_fab");
        result.setRawHeader("X-Auth-Token", m_token);
        return result;
    }

    static QByteArray bodyOf(QNetworkReply *reply)
    {
        // An empty result means either an empty body or a reply that did not finish in time.
        // Reading drains the reply, so a second call on it yields nothing.
        return eventually([&] { return reply->isFinished(); }) ? reply->readAll() : QByteArray();
    }

    static QJsonValue jsonOf(QNetworkReply *reply) { return QJsonDocument::fromJson(bodyOf(reply)).object(); }

    QNetworkReply *get(const QString &url) { return m_network.get(request(url)); }

    QNetworkReply *post(const QString &path, const QJsonObject &body = {})
    {
        QNetworkRequest withType = request(path);
        withType.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        return m_network.post(withType, QJsonDocument(body).toJson());
    }

    int signIn(const QString &password, const QString &captchaId = {}, const QString &answer = {})
    {
        EcdhHttp ecdh;
        // The key sent below must come from the same EcdhHttp object that enciphered the password,
        // or the cloud could not derive the shared secret.
        const QString enciphered = ecdh.encryptPassword(password, m_cloud->publicKey());
        const QJsonObject key{{"public_key", ecdh.getClientPublicKey()}};
        const QJsonValue reply = jsonOf(post(CloudPath::login, {{"email", m_account.email},
                                                                {"password", enciphered},
                                                                {"client_secret_info", key},
                                                                {"captcha_id", captchaId},
                                                                {"answer", answer}}));
        // A reply without a token clears the previous one, so later requests go out with an empty
        // token.
        m_token = reply["data"]["auth_token"].toString().toUtf8();
        // Without a code the result is -1, which cannot pass for the 0 of success.
        return reply["code"].toInt(-1);
    }

    Certificates m_certificates;
    QNetworkAccessManager m_network;
    std::unique_ptr<Cloud> m_cloud;
    Cloud::Account m_account;
    QByteArray m_token;

private slots:
    void initTestCase() { m_certificates.trust(); }

    void init()
    {
        m_cloud = std::make_unique<Cloud>(m_certificates);
        m_cloud->addAccount(m_account);
    }

    void wrongPasswordsLeadToACaptcha()
    {
        for (int attempt = 0; attempt < Cloud::attemptsBeforeCaptcha; ++attempt)
            QCOMPARE(signIn("sixteen-chars-pw"), 26006);
        QCOMPARE(signIn(m_account.password), 100032);

        QJsonValue captcha = jsonOf(get(CloudPath::captcha))["data"];
        QCOMPARE(signIn(m_account.password, captcha["captcha_id"].toString(), "x"), 100033);
        captcha = jsonOf(get(CloudPath::captcha))["data"];
        // The picture follows the first comma, so "head,QUJD" leaves "QUJD" to decode. Without a
        // comma nothing is left and the image is null.
        const QByteArray picture = QByteArray::fromBase64(captcha["item"].toString().section(',', 1).toLatin1());
        QVERIFY(!QImage::fromData(picture).isNull());
        QCOMPARE(signIn(m_account.password, captcha["captcha_id"].toString(), m_cloud->captchaAnswer()), 0);

        const QJsonValue profile = jsonOf(get(CloudPath::profile))["data"];
        QCOMPARE(profile["user_id"], m_account.userId);
        QVERIFY(!QImage::fromData(bodyOf(get(profile["avatar"].toString()))).isNull());
    }

    void aTokenOpensOnlyItsOwnPrinters()
    {
        const auto station = [](const QString &sn) {
            Cloud::Station result;
            result.sn = sn;
            result.transferKey = "key of " + sn;
            return result;
        };
        m_cloud->setStations(m_account.email, {station("A"), station("B")});
        m_cloud->setStations("other@example.com", {station("C")});
        QCOMPARE(signIn(m_account.password), 0);

        QCOMPARE(jsonOf(post(CloudPath::printerList))["data"].toArray().size(), 2);
        // C belongs to the other account, so it is left out of the answer without failing the
        // request. A is missing because it was not asked for.
        const QJsonValue keys = jsonOf(post(CloudPath::transferKeys, {{"station_sns", QJsonArray{"B", "C"}}}));
        QCOMPARE(keys["data"]["dsk_keys"], QJsonArray({QJsonObject{{"station_sn", "B"}, {"dsk_key", "key of B"}}}));

        m_cloud->revokeSessions();
        QCOMPARE(jsonOf(get(CloudPath::profile))["code"], 401);
        for (const char *path : {CloudPath::printerList, CloudPath::transferKeys, CloudPath::logUpload}) {
            QNetworkReply *reply = post(path);
            // Only the wait matters here: error() reports no refusal until the reply has come.
            bodyOf(reply);
            QCOMPARE(reply->error(), QNetworkReply::AuthenticationRequiredError);
        }
    }

    void servesTheInstaller_data()
    {
        using Fault = Cloud::DownloadFault;
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("answer");
        // The file is "123456789", so offset 3 leaves bytes 3 to 8, the six characters "456789".
        QTest::newRow("from an offset") << Fault::None << 3 << "206 bytes 3-8/9 456789";
        QTest::newRow("beyond the end") << Fault::None << 9 << "416 bytes */9 <h1>Error 416</h1>";
        QTest::newRow("cut short") << Fault::CutShort << 0 << "206 bytes 0-8/9 123";
        QTest::newRow("stalled") << Fault::Stalled << 0 << "206 bytes 0-8/9 123456789";
        // The whole file comes without a Content-Range header, hence the two spaces in a row.
        QTest::newRow("range ignored") << Fault::RangeIgnored << 3 << "200  123456789";
        QTest::newRow("error page") << Fault::ErrorPage << 3 << "503  <h1>Error 503</h1>";
        // The last byte arrives inverted: '9' is 0x39, and its complement is 0xC6.
        QTest::newRow("corrupt") << Fault::Corrupt << 6 << "206 bytes 6-8/9 78\u00c6";
    }

    void servesTheInstaller()
    {
        QFETCH(Cloud::DownloadFault, fault);
        QFETCH(int, offset);
        m_cloud->offerUpdate({"2.1", "123456789", "", false});
        m_cloud->spoilDownloads({fault});

        const QJsonValue offer = jsonOf(post(CloudPath::updateInformation))["data"];
        // This is the MD5 of the intact "123456789", so in the corrupt row the download does not
        // match its offer.
        QCOMPARE(offer["md5"], "25f9e794323b453885f5181f1b624d0b");
        QNetworkRequest download = request(offer["download_path"].toString());
        download.setRawHeader("Range", "bytes=" + QByteArray::number(offset) + '-');
        QNetworkReply *reply = m_network.get(download);
        if (fault == Cloud::DownloadFault::Stalled) {
            // Three bytes must arrive while the rest is held. Without the release the reply would
            // not finish.
            QVERIFY(eventually([&] { return reply->bytesAvailable() == 3; }));
            m_cloud->release(CloudPath::installer);
        }

        // Latin-1 turns each byte into one character, which keeps the corrupt 0xC6 comparable; as
        // UTF-8 it would be invalid.
        const QString body = QString::fromLatin1(bodyOf(reply));
        const QString status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toString();
        QTEST(QString("%1 %2 %3").arg(status, reply->rawHeader("Content-Range"), body), "answer");
    }

    void takesALogAsAForm()
    {
        QCOMPARE(signIn(m_account.password), 0);
        // The upload reads from this form, so it has to live until jsonOf() has seen the reply
        // finish.
        QHttpMultiPart form(QHttpMultiPart::FormDataType);
        const auto addPart = [&](const char *disposition, const QByteArray &content) {
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader, disposition);
            part.setBody(content);
            form.append(part);
        };
        // Nearly all of its 100,002 bytes are zeros, so content cut at a zero byte would fail the
        // comparison below.
        const QByteArray zip = "PK" + QByteArray(100'000, '\0');
        addPart(R"(form-data; name="body")", "{}");
        addPart(R"(form-data; name="files[]";filename="/logs/a.zip")", zip);

        QCOMPARE(jsonOf(m_network.post(request(CloudPath::logUpload), &form))["code"], 0);
        const Cloud::FormPart file = m_cloud->requests(CloudPath::logUpload).first().form.value("files[]");
        QCOMPARE(file.fileName, "/logs/a.zip");
        QCOMPARE(file.content, zip);
    }

    void stopsWithoutWaitingForAnyone()
    {
        // Three clients are left waiting: a held reply, one delayed by an hour and, below, a
        // connection that never sends a request.
        m_cloud->holdNext(CloudPath::profile);
        m_cloud->delayNext(CloudPath::domain, std::chrono::hours(1));
        get(CloudPath::profile);
        get(QString(CloudPath::domain) + "US");
        QSslSocket silentPeer;
        const QUrl cloud(m_cloud->url({}));
        silentPeer.connectToHostEncrypted(cloud.host(), cloud.port());
        QVERIFY(eventually([&] { return silentPeer.isEncrypted() && m_cloud->requests().size() == 2; }));

        // The cloud must go without waiting out the hour, and its going must close the silent
        // connection. m_cloud stays null until the next init().
        m_cloud.reset();
        QVERIFY(eventually([&] { return silentPeer.state() == QAbstractSocket::UnconnectedState; }));
    }
};

TV_TEST_MAIN(TestCloud)
#include "tst_cloud.moc"
