/*
 * Checks how Settings are read from an INI file. One test writes network.ini beside the
 * application and reads it through the shared instance; the other sends one malformed value per
 * data row through parse() and expects the defaults of a plain Settings object. values() turns the
 * settings into a list of strings, so that one comparison covers them.
 */
#include "Common/settings.h"

#include "tests/support/testing.h"

using namespace Testing;

namespace {

Settings parse(const QByteArray &ini)
{
    // QSettings remembers files by name, so each text gets a new one.
    static int count = 0;
    return Settings::fromFile(writeFile(besideApplication(QString("case%1.ini").arg(++count)), ini));
}

// Holds one entry for each key in the malformed rows. A row for a further key needs its setting
// added here, or the comparison would miss that the bad value was taken.
QStringList values(const Settings &s)
{
    return {s.us.api,      s.eu.broker,    s.cloudPublicKey, QString::number(s.brokerPort), s.staffDomains.join(' '),
            s.messagingIv, s.loginKeyText, s.accountHost,    s.olderBinaryKey.toHex(),      s.probeUrl};
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void readsTheFileBesideTheApplication()
    {
        const QByteArray publicKey = "04" + QByteArray(128, 'A');
        // The iv is quoted because QSettings splits an unquoted value at its commas, as happens to
        // staffDomains below. The file must exist before instance() reads it.
        writeFile(besideApplication("network.ini"), "[qa]\napi=localhost:8443\nbroker=127.0.0.1\n"
                                                    "[messaging]\niv=\"0123456789, cdef\"\n"
                                                    "[olderProtocol]\nbinaryKey="
                                                        + QByteArray(64, '7')
                                                        + "\n[cloud]\nbrokerPort=1883\n"
                                                          "staffDomains=a.example, b.example\npublicKey="
                                                        + publicKey);

        const Settings &settings = Settings::instance();
        QCOMPARE(settings.qa.api, "localhost:8443");
        QCOMPARE(settings.qa.broker, "127.0.0.1");
        // A key that the file leaves out keeps its default.
        QCOMPARE(settings.us.api, Settings().us.api);
        QCOMPARE(settings.brokerPort, 1883);
        QCOMPARE(settings.staffDomains, QStringList({"a.example", "b.example"}));
        QCOMPARE(settings.cloudPublicKey, publicKey);
        QCOMPARE(settings.messagingIv, "0123456789, cdef");
        QCOMPARE(settings.olderBinaryKey, QByteArray(32, '\x77'));
        QVERIFY(settings.olderIv.isEmpty());
    }

    void aMalformedValueIsNamedAndIgnored_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("host with a scheme") << "us/api"
                                            << "https://api.example";
        QTest::newRow("broker with a port") << "eu/broker"
                                            << "broker.example:8789";
        QTest::newRow("host that ends a link") << "login/accountHost"
                                               << "a.example'><b>";
        QTest::newRow("port out of range") << "cloud/brokerPort"
                                           << "70000";
        QTest::newRow("short public key") << "cloud/publicKey"
                                          << "04ABCDEF";
        QTest::newRow("domain with an at sign") << "cloud/staffDomains"
                                                << "@staff.example";
        // One character short of the 16 that the test above accepts.
        QTest::newRow("short IV") << "messaging/iv"
                                  << "fifteen-letters";
        QTest::newRow("key text in capitals") << "login/keyText"
                                              << "7E0C9B158F2D3A6071";
        // The length is the accepted 64, so only the letter x can be the reason for refusal.
        QTest::newRow("key that is not hexadecimal") << "olderProtocol/binaryKey" << QString(64, 'x');
        QTest::newRow("probe of a local file") << "probe/url"
                                               << "file:///etc/hosts";
    }

    void aMalformedValueIsNamedAndIgnored()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);

        // The key us/api becomes a section [us] with a line that starts with api=.
        const QString ini = QString("[%1]\n%2=%3\n").arg(key.section('/', 0, 0), key.section('/', 1), value);
        QCOMPARE(values(parse(ini.toUtf8())), values(Settings()));
        QVERIFY(logText().contains(key));
        // The value may be key material, so the log must not repeat it.
        QVERIFY(!logText().contains(value));
    }
};

TV_TEST_MAIN(TestSettings)
#include "tst_settings.moc"
