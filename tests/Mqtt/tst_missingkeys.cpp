/*
 * Without a settings file, each cipher call must return 0 and log the name of the setting it
 * lacks.
 */
#include "Mqtt/bytes.h"
#include "Mqtt/mqttprotocol.h"
#include "tests/Mqtt/messagingrig.h"

using namespace Testing;

/// A test of its own because the settings are read once, and this one has none.
class TestMissingKeys : public QObject
{
    Q_OBJECT

private slots:
    void aCipherFailsAndNamesTheSettingThatItLacks()
    {
        // A full block, with room for a padded one, rules out the lengths as the reason for
        // failure. The printer's key is supplied as well, which leaves the tool lacking only its
        // initialisation vector.
        const QByteArray block(16, 'x');
        QByteArray output(32, '\0');
        QMqttClientTool tool;
        tool.httpSelectChangedSlot(printerList({{"SN1", firstKey}}));
        tool.setSn("SN1");

        QCOMPARE(tool.mqtt_aes_cbc_encrypt(block.size(), bytesOf(block), writableBytesOf(output)), 0);
        QCOMPARE(tool.mqtt_aes_cbc_decrypt(block.size(), bytesOf(block), writableBytesOf(output)), 0);
        QCOMPARE(MqttProtocol::mqtt_aes_cbc_encrypt(block.size(), bytesOf(block), writableBytesOf(output)), 0);
        QCOMPARE(MqttProtocol::aes256_encrypt(block.constData(), output.data()), 0);
        for (const char *key : {"messaging/iv", "olderProtocol/binaryKey", "olderProtocol/keyText"})
            QVERIFY2(logText().contains(key), key);
    }
};

TV_TEST_MAIN(TestMissingKeys)
#include "tst_missingkeys.moc"
