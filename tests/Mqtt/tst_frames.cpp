/*
 * Pins the frame layout, the key text conversion and the decryption results to fixed values. The
 * plugin and the sandbox printer are each held to the same known frames, so a mistake that both
 * shared would still show. The settings must be written before the first cipher call, because they
 * are read only once.
 */
#include "Common/aescbc.h"
#include "Mqtt/bytes.h"
#include "Mqtt/mqttframe.h"
#include "Mqtt/mqttprotocol.h"
#include "Mqtt/payloadcipher.h"
#include "sandbox/printer/messagecodec.h"
#include "tests/Mqtt/messagingrig.h"

using namespace Testing;
using Sandbox::MessageCodec;

namespace {

// Computed apart from this project, under firstKey and messagingIv.
const QByteArray commandText = R"({"commandType":1027})";
// The 20 bytes of commandText are padded to 32, so with the 64-byte header and the check byte the
// frame has 97 bytes.
const QByteArray commandFrame = QByteArray::fromHex(
    "4d4161000101020346c0010000f153656d616368696e652d310000000000000000000000000000000000000000000000000000000000000000"
    "00000000000000c0ea4672a29fd82b558b9fbdfc35b40ab1d92f5a8e47916e81d3d27e4976fd7960");
const QByteArray noticeText = R"({"commandType":1003,"currentTemp":21050,"targetTemp":21500})";
// A notice has a header of 24 bytes instead of 64. The 59 bytes of text are padded to 64, which
// makes 89 bytes with the check byte.
const QByteArray noticeFrame = QByteArray::fromHex(
    "4d4159000101010346c00100000000000000000000000000c0ea4672a29fd82b558b9fbdfc35b40a4d900f09139bb37a42735209892f9f4384"
    "fcf7f8c2e9d6d02f4c337199213c520ebcfcce6fb21fad52f5963398185762f4");

} // namespace

class TestFrames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { writeMessagingSettings(); }

    void thePluginMatchesTheKnownFrames()
    {
        QMqttClientTool tool;
        tool.init();
        tool.httpSelectChangedSlot(printerList({{"SN1", firstKey}}));
        tool.setSn("SN1");

        // Padding adds between 1 and 16 bytes, so one extra block is always room enough. The call
        // returns the length really used, here 32 of the 36 bytes, and the rest must be cut off
        // before framing.
        QByteArray cipher(commandText.size() + AesCbc::blockSize, '\0');
        cipher.truncate(tool.mqtt_aes_cbc_encrypt(commandText.size(), bytesOf(commandText), writableBytesOf(cipher)));
        QCOMPARE(MqttFrame::encode(MQTT_PACKET_SINGLE, 1, 1'700'000'000, "machine-1", cipher), commandFrame);

        // The printer's serial is taken from the topic, and the notice is stored under that serial
        // and its command type.
        tool.receivedMessage(noticeFrame, QString("/phone/varmo/SN1/notice"));
        QCOMPARE(tool.getMqttRecvData()->value("SN1").value(MQTT_CMD_NOZZLE_TEMP), json(noticeText).toVariant());
    }

    void theSandboxPrinterMatchesTheKnownFrames()
    {
        // Header::Short governs what the codec writes. Reading copes with the long header too,
        // since the same codec decodes commandFrame.
        const MessageCodec codec(firstKey, messagingIv, MessageCodec::Header::Short);
        QCOMPARE(codec.decode(commandFrame).value_or(""), commandText);

        // All but the timestamp, and the check byte that depends on it.
        const auto timeless = [](const QByteArray &frame) { return frame.chopped(1).remove(12, 4); };
        QCOMPARE(timeless(codec.encode(noticeText).value(0)), timeless(noticeFrame));
    }

    void aFrameHoldsNoMoreThanItsFieldsCan()
    {
        const QByteArray frame = MqttFrame::encode(MQTT_PACKET_SINGLE, 1, 0, QByteArray(60, 'm'), {});
        // The name's field spans 48 bytes from offset 16, but a name is cut at 40 so that at least
        // eight NULs follow it.
        QCOMPARE(frame.mid(16, 48), QByteArray(40, 'm') + QByteArray(8, '\0'));

        // 64 bytes of header, 65,470 of payload and one check byte make 65,535, the most that the
        // 16-bit length can express. One byte more gives an empty result, not a wrapped length.
        const QByteArray longest(65'470, 'p');
        QCOMPARE(MqttFrame::decode(MqttFrame::encode(MQTT_PACKET_SINGLE, 1, 0, {}, longest)).payload, longest);
        QVERIFY(MqttFrame::encode(MQTT_PACKET_SINGLE, 1, 0, {}, longest + 'p').isEmpty());
    }

    void keyTextBecomesKeyBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        const auto row = [](const char *name, const QString &text, const QString &key) {
            // A key has 32 bytes, so the expected hexadecimal text is filled up to 64 digits with
            // zeros.
            QTest::newRow(name) << text << key.leftJustified(64, '0');
        };
        row("either case", "09aFAf", "09afaf");
        // A last digit without a partner gets a byte of its own, and there the case matters: "C"
        // gives 0c, while "c" gives 2c.
        row("odd, ending in a capital", "ABC", "ab0c");
        row("odd, ending in a small letter", "abc", "ab2c");
        row("not hexadecimal", ":G /", "300f");
        row("too long", QString(80, '7'), QString(64, '7'));
    }

    void keyTextBecomesKeyBytes()
    {
        QFETCH(QString, text);
        QTEST(QString(PayloadCipher::keyFromText(text).toHex()), "key");
    }

    // Unlike keyFromText, which stops at 64 digits, both of these functions convert all 80 and
    // report 40 bytes through the return value as well as through count.
    void aWholeTextIsConvertedBeyondAKeysLength()
    {
        const QByteArray text(80, '7');
        for (const auto stringToHex : {QMqttClientTool::stringToHex, MqttProtocol::stringToHex}) {
            QByteArray bytes(40, '\0');
            uint8_t count = 0;
            QCOMPARE(stringToHex(bytesOf(text), writableBytesOf(bytes), &count), 40);
            QCOMPARE(count, 40);
            QCOMPARE(bytes.toHex(), text);
        }
    }

    void decryptionKeepsWhatItCan_data()
    {
        QTest::addColumn<QByteArray>("blocks");
        QTest::addColumn<int>("result");
        QTest::addColumn<QByteArray>("text");
        const QByteArray block(16, 'a');
        // The last byte tells how much padding to remove: 15 of 32 bytes leaves 17. In the next
        // two rows it is 'a', or 97, which no 16-byte block can hold, so the last block is given
        // up and the result is -1. The row with NULs also lacks valid padding, yet yields 16
        // because its text ends inside the first block.
        QTest::newRow("padded") << block + "b" + QByteArray(15, 15) << 17 << block + "b";
        QTest::newRow("damaged padding") << block + block << -1 << block;
        QTest::newRow("one damaged block") << block << -1 << QByteArray();
        QTest::newRow("ended by a NUL") << QByteArray("ab").leftJustified(32, '\0') << 16 << QByteArray("ab");
    }

    void decryptionKeepsWhatItCan()
    {
        QFETCH(QByteArray, blocks);
        const QByteArray key = QByteArray::fromHex(firstKey);
        // Without padding from the cipher, the bytes at the end of each row reach the decryption
        // exactly as written.
        const QByteArray cipher = AesCbc::encrypt(blocks, key, messagingIv, AesCbc::Padding::None).value_or("");

        QByteArray output(cipher.size(), '\0');
        QTEST(QMqttClientTool::mqtt_aes_decrypt(bytesOf(cipher), cipher.size(), bytesOf(key), bytesOf(messagingIv),
                                                writableBytesOf(output)),
              "result");
        QTEST(QByteArray(output.constData()), "text");
    }
};

TV_TEST_MAIN(TestFrames)
#include "tst_frames.moc"
