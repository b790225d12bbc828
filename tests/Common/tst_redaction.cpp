/*
 * Checks that withoutCredentials() empties the credential values of a nested reply and leaves its
 * other values alone.
 */
#include "Common/redaction.h"

#include "tests/support/testing.h"

#include <QJsonDocument>

class TestRedaction : public QObject
{
    Q_OBJECT

private slots:
    void credentialsAreBlankedAtAnyDepthAndTheRestStays()
    {
        const QString reply = R"({"code": 0, "x-auth-token": "%1", "data": {"auth_token": "%1", "email": "%1",
            "password": "%1", "stations": [[{"station_sn": "S1", "secret_key": "%1", "app_conn": "%1", "p2p_conn": "%1",
            "p2p_did": "%1", "p2p_license": "%1", "dsk_key": "%1"}], 7]}})";
        const auto with = [&](const QString &secret) {
            return QJsonDocument::fromJson(reply.arg(secret).toUtf8()).toVariant().toMap();
        };

        // Text that is not valid JSON would give an empty map on both sides of the comparison
        // below, which would then prove nothing.
        QVERIFY(!with("secret").isEmpty());
        QCOMPARE(withoutCredentials(with("secret")), with(""));
    }
};

TV_TEST_MAIN(TestRedaction)
#include "tst_redaction.moc"
