/*
 * Checks AES and the enciphering of passwords against independent results: published vectors,
 * OpenSSL's output and the sandbox's CloudKey, which deciphers what EcdhHttp produced. Qt Test
 * runs a function whose name ends in _data first and then calls its partner once per row. The AES
 * functions pad a part block and leave whole blocks alone, whereas the password route adds a
 * padding block to a full one, so the two have separate expectations.
 */
#include "Http/ecdhhttp.h"
#include "Http/qaesencryption.h"

#include "sandbox/cloud/cloudkey.h"
#include "tests/support/testing.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <openssl/evp.h>

using Aes = QAESEncryption;

namespace {

QByteArray hex(const char *digits)
{
    return QByteArray::fromHex(digits);
}

const uchar *bytes(const QByteArray &data)
{
    return reinterpret_cast<const uchar *>(data.constData());
}

// Takes whole 16-byte blocks. EVP_EncryptFinal is not called, so no padding block follows and the
// output is as long as the input, which is why a buffer of that size is enough.
QByteArray encryptedByOpenSsl(const QByteArray &cipherName, const QByteArray &blocks, const QByteArray &key,
                              const QByteArray &iv)
{
    QByteArray result(blocks.size(), '\0');
    int size = 0;
    EVP_CIPHER_CTX *context = EVP_CIPHER_CTX_new();
    EVP_EncryptInit(context, EVP_get_cipherbyname(cipherName), bytes(key), bytes(iv));
    EVP_EncryptUpdate(context, reinterpret_cast<uchar *>(result.data()), &size, bytes(blocks), blocks.size());
    EVP_CIPHER_CTX_free(context);
    return result.left(size);
}

} // namespace

class TestEncryption : public QObject
{
    Q_OBJECT

private slots:
    void agreesWithTheStandardAndWithOpenSsl_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<QByteArray>("fips197");
        QTest::newRow("AES-128") << 128 << hex("69c4e0d86a7b0430d8cdb78070b4c55a");
        QTest::newRow("AES-192") << 192 << hex("dda97ca4864cdfe06eaf70a0ec0d7191");
        QTest::newRow("AES-256") << 256 << hex("8ea2b7ca516745bfeafc49904b496089");
    }

    void agreesWithTheStandardAndWithOpenSsl()
    {
        QFETCH(int, bits);
        // Maps 128, 192 and 256 to the enumerators 0, 1 and 2; for example, (192 - 128) / 64 = 1.
        const auto level = Aes::AES((bits - 128) / 64);
        const QByteArray key = hex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f").left(bits / 8);
        QTEST(Aes::Crypt(level, Aes::ECB, hex("00112233445566778899aabbccddeeff"), key), "fips197");
        // There is one 16-byte round key more than there are rounds: 128 bits give 4 + 7 = 11 keys
        // or 176 bytes, 192 bits give 208 bytes and 256 bits give 240.
        QCOMPARE(Aes::ExpandKey(level, Aes::ECB, key).size(), 16 * (bits / 32 + 7));

        // Seeded with the key length, so a failure repeats with the same text. The 1024 bytes are
        // 64 whole blocks, which keeps padding out of the comparison.
        QRandomGenerator random(bits);
        QByteArray text(1024, '\0');
        std::generate(text.begin(), text.end(), [&] { return char(random.generate()); });
        const QByteArray iv = "0123456789abcdef";
        for (const auto &[mode, name] : {std::pair(Aes::ECB, "ecb"), {Aes::CBC, "cbc"}, {Aes::CFB, "cfb"}}) {
            const QByteArray expected =
                encryptedByOpenSsl("aes-" + QByteArray::number(bits) + '-' + name, text, key, iv);
            QCOMPARE(Aes::Crypt(level, mode, text, key, iv), expected);
            QCOMPARE(Aes::Decrypt(level, mode, expected, key, iv), text);
        }
    }

    void padsOnlyAPartBlock_data()
    {
        QTest::addColumn<int>("padding");
        QTest::addColumn<QByteArray>("tail");
        QTest::newRow("zero") << int(Aes::ZERO) << hex("000000");
        QTest::newRow("PKCS7") << int(Aes::PKCS7) << hex("030303");
        QTest::newRow("ISO") << int(Aes::ISO) << hex("800000");
    }

    void padsOnlyAPartBlock()
    {
        QFETCH(int, padding);
        QFETCH(QByteArray, tail);
        Aes aes(Aes::AES_128, Aes::ECB, Aes::PADDING(padding));
        const QByteArray key(16, 'k');
        // 29 bytes put 13 into the second block, so 3 bytes of padding are due. The text consists
        // of 0x80, the ISO marker itself, so ISO removal must stop after one marker or it would
        // eat into the text.
        const QByteArray text(29, '\x80');

        QCOMPARE(aes.decode(aes.encode(text, key), key), text + tail);
        QCOMPARE(aes.removePadding(text + tail), text);
        // A full block gains nothing, even under PKCS7, and empty input stays empty.
        QCOMPARE(aes.encode(text.left(16), key).size(), 16);
        QVERIFY(aes.encode({}, key).isEmpty());
        QVERIFY(aes.removePadding({}).isEmpty());
    }

    void copesWithWhatDoesNotFit()
    {
        const QByteArray block(16, 'x');
        QVERIFY(Aes::Crypt(Aes::AES_256, Aes::ECB, block, block).isEmpty());
        QVERIFY(Aes::Decrypt(Aes::AES_128, Aes::ECB, block + 'x', block).isEmpty());
        QVERIFY(Aes::Crypt(Aes::AES_128, Aes::CBC, block, block, block.left(15)).isEmpty());
        QVERIFY(Aes::Decrypt(Aes::AES_128, Aes::CFB, block, block).isEmpty());
        QVERIFY(Aes::Crypt(Aes::AES_128, Aes::MODE(3), block, block, block).isEmpty());
        // A level outside the enumeration falls back to AES-128, unlike the wrong lengths above,
        // which give an empty result.
        QCOMPARE(Aes::Crypt(Aes::AES(5), Aes::ECB, block, block), Aes::Crypt(Aes::AES_128, Aes::ECB, block, block));

        QCOMPARE(Aes::RemovePadding("ab\x04", Aes::PKCS7), "ab\x04");
        // 0xff asks for 255 bytes to go, and 300 are there, yet nothing is removed: a count above
        // the block size is not taken as padding. In the line before, the count of 4 exceeds the 3
        // bytes present.
        QCOMPARE(Aes::RemovePadding(QByteArray(300, '\xff'), Aes::PKCS7).size(), 300);
        QVERIFY(Aes::RemovePadding("no marker", Aes::ISO).isEmpty());
    }

    void theCloudCanReadThePassword_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("underKnownSecret");
        QTest::newRow("part of a block") << "ten-chars!" << QByteArray("DKLDxsZkgxoUdM+DC9Heww==");
        QTest::newRow("whole block") << "sixteen-chars-pw"
                                     << QByteArray("RtZSU2ZD0GPsvqbVwO5b5eX85pQgOyCGWE+mPC7OYTg=");
        QTest::newRow("empty") << "" << QByteArray("aJFMToJuo1v1exzoAPW34Q==");
        // 15 characters but 16 bytes, since the second letter takes two in UTF-8, so sizes must
        // come from the encoded text. The null array means that there is no known result to
        // compare.
        QTest::newRow("whole block in UTF-8 only") << "f\u00fcnfzehn-chars!" << QByteArray();
    }

    void theCloudCanReadThePassword()
    {
        QFETCH(QString, password);
        QFETCH(QByteArray, underKnownSecret);

        const Sandbox::CloudKey cloud;
        EcdhHttp ecdh;
        const QByteArray first = ecdh.encryptPassword(password, cloud.publicKey());
        // The client's key changes with the call, so getClientPublicKey() now belongs to the
        // second result, and that is the one deciphered below.
        const QByteArray second = ecdh.encryptPassword(password, cloud.publicKey());
        QVERIFY(first != second);
        QVERIFY(ecdh.getClientPublicKey().contains(QRegularExpression("^04[0-9A-F]{128}$")));
        QCOMPARE(cloud.decipher(second, ecdh.getClientPublicKey().toLatin1()).value_or("unreadable"), password);

        // The leading zero byte is part of both the key and the IV.
        const QByteArray secret = hex("0098a2658f1d46dca6431d286f82c64758790d00910f05c6218caec1f77cb035");
        const QByteArray enciphered = EcdhHttp::encipher(password, secret);
        if (!underKnownSecret.isNull())
            QCOMPARE(enciphered.toBase64(), underKnownSecret);

        const QByteArray plain = password.toUtf8();
        // Padding adds between 1 and 16 bytes: 10 become 16, and 16 become 32.
        QByteArray output(plain.size() + 16, '\0');
        output.truncate(EcdhHttp::https_aes_encrypt(bytes(plain), plain.size(), bytes(secret), bytes(secret),
                                                    reinterpret_cast<uchar *>(output.data())));
        QCOMPARE(output, enciphered);
    }

    void anUnusableCloudKeyGivesNothing()
    {
        // Has the right prefix and length, so it must be refused for the point it names and not
        // for its form.
        const QByteArray offTheCurve = "04" + QByteArray(128, '1');
        for (const char *key : {"", "04AB", offTheCurve.constData()}) {
            QVERIFY(EcdhHttp().encryptPassword("ten-chars!", key).isEmpty());
            QVERIFY(EcdhHttp().encryptPassword("sixteen-chars-pw", key).isEmpty());
        }
    }
};

TV_TEST_MAIN(TestEncryption)
#include "tst_encryption.moc"
