/*
 * Checks the static functions of MqttProtocol: building and reading frames, joining fragments and
 * the two ciphers. Their keys come from a settings file that must exist before the first cipher
 * call. Fragments are collected in state that outlives a single call, so the order of the calls to
 * decode() matters.
 */
#include "Mqtt/mqttprotocol.h"

#include "Common/aescbc.h"
#include "Mqtt/bytes.h"
#include "tests/support/testing.h"

#include <QDateTime>

using namespace Testing;

namespace {

const QByteArray keyText = "twenty-four-letter-texts";
const QByteArray textIv = "fedcba9876543210";
const QByteArray binaryKey(32, '\xA7');
const QByteArray payloadIv = "0123456789abcdef";

// Takes ownership of the array that the function allocates. Its size is not returned, so it is
// worked out here: 24 bytes of header, the payload and the check byte. A null result becomes an
// empty array.
QByteArray build(uint8_t packetType, const QByteArray &payload)
{
    const std::unique_ptr<uint8_t[]> frame(
        MqttProtocol::build_frame_package_from_data(packetType, 0x0102, bytesOf(payload), payload.size()));
    return frame ? arrayOf(frame.get(), 25 + payload.size()) : QByteArray();
}

mqtt_frame_header_t decode(const QByteArray &frame)
{
    return MqttProtocol::dealwith_recv_data(frame.constData(), frame.size());
}

} // namespace

class TestOlderProtocol : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The two vectors differ so that a cipher using the wrong one is noticed: messaging/iv
        // goes with binaryKey, and olderProtocol/iv with keyText.
        writeFile(besideApplication("network.ini"), "[messaging]\niv=" + payloadIv
                                                        + "\n[olderProtocol]\nkeyText=" + keyText + "\niv=" + textIv
                                                        + "\nbinaryKey=" + binaryKey.toHex());
    }

    void buildsAndReadsItsFrame()
    {
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        QByteArray frame = build(MQTT_PACKET_SINGLE, "ten bytes!");
        // Bytes 12 to 15 hold the time and are left out of both comparisons. The parameter 0x0102
        // is written with its low byte first, as 0201.
        QCOMPARE(frame.left(12).toHex(), "4d4123000101020446c00201");
        QCOMPARE(frame.mid(16, 18), QByteArray(8, '\0') + "ten bytes!");

        const mqtt_frame_header_t header = decode(frame);
        QCOMPARE(header.packetType, MQTT_PACKET_SINGLE);
        QCOMPARE(header.frameParam, 0x0102);
        QVERIFY(header.timestamp >= before && header.timestamp <= QDateTime::currentSecsSinceEpoch());

        // A packet type of 0 marks a rejected frame, here one that lacks its last byte. Byte 30
        // lies inside the payload, so changing it makes the check byte wrong.
        QCOMPARE(decode(frame.chopped(1)).packetType, 0);
        frame[30] = '?';
        QCOMPARE(decode(frame).packetType, 0);
        // 65,511 + 25 is 65,536, one more than a 16-bit length can hold.
        QVERIFY(build(MQTT_PACKET_SINGLE, QByteArray(65'511, 'x')).isEmpty());
    }

    void aFragmentWithoutAFirstIsDropped()
    {
        // At the start, and again after a message that has outgrown the buffer.
        for (const uint8_t type : {MQTT_PACKET_MIDDLE, MQTT_PACKET_LAST, MQTT_PACKET_FIRST, MQTT_PACKET_MIDDLE,
                                   MQTT_PACKET_MIDDLE, MQTT_PACKET_LAST})
            QCOMPARE(decode(build(type, QByteArray(3000, 'x'))).packetType, type);

        mqtt_data_package_t package;
        // Each fragment is still reported with its own type, but the last ones must not leave a
        // finished message for the handler to hand out.
        QVERIFY(!MqttProtocol::mqtt_package_handler(&package, false, bytesOf(keyText), keyText.size()));
        QCOMPARE(package.length, 0);
    }

    void theCiphersTakeTheirKeysFromTheSettings()
    {
        const QByteArray text = "seventeen letters";
        QByteArray cipher(32, '\0');
        QCOMPARE(MqttProtocol::aes256_encrypt(text.constData(), cipher.data()), 1);
        // keyText has 24 characters and is filled up with NULs to the 32 that the key needs. The
        // text's 17 characters are likewise filled to 32, and decrypting without padding makes
        // those NULs visible.
        QCOMPARE(AesCbc::decrypt(cipher, keyText + QByteArray(8, '\0'), textIv, AesCbc::Padding::None).value_or(""),
                 text + QByteArray(15, '\0'));

        QCOMPARE(MqttProtocol::mqtt_aes_cbc_encrypt(text.size(), bytesOf(text), writableBytesOf(cipher)), 32);
        QCOMPARE(AesCbc::decrypt(cipher, binaryKey, payloadIv).value_or(""), text);

        QByteArray plain(32, '\0');
        QCOMPARE(MqttProtocol::mqtt_aes_cbc_decrypt(32, bytesOf(cipher), writableBytesOf(plain)), text.size());
        QCOMPARE(upToFirstNul(plain), text);

        // Damaging the last ciphertext block garbles only the last block of text in CBC mode. The
        // padding is then invalid, and the result is the 16 bytes of the block before it.
        cipher.back() = char(~cipher.back());
        QCOMPARE(MqttProtocol::mqtt_aes_cbc_decrypt(32, bytesOf(cipher), writableBytesOf(plain)), 16);
    }
};

TV_TEST_MAIN(TestOlderProtocol)
#include "tst_olderprotocol.moc"
