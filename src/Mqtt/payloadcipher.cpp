/*
 * Turns hex text into keys, and wraps AES-CBC for callers that hold raw pointers. Decryption
 * returns the last block's text apart from the blocks before it, so that a message with a damaged
 * end still yields its body.
 */
#include "Mqtt/payloadcipher.h"

#include "Common/aescbc.h"
#include "Mqtt/bytes.h"

#include <algorithm>

namespace PayloadCipher {

namespace {

// Nothing is rejected, as the printers reject nothing: both ends must come to the same key.
int digitValue(char character)
{
    // Lower case comes out 32 too high, which the nibble mask removes: 'a' gives 42, or 2A, and
    // the mask leaves A.
    return character > '9' && character <= 'f' ? character - 'A' + 10 : character - '0';
}

QByteArray fromHex(const QByteArray &text)
{
    constexpr int nibble = 0x0F;
    QByteArray bytes;
    for (int i = 0; i + 1 < text.size(); i += 2)
        bytes += char((digitValue(text[i]) & nibble) << 4 | (digitValue(text[i + 1]) & nibble));
    // An unpaired digit is not masked: a final 'C' gives 0C, but 'c' gives 2C.
    if (text.size() % 2 != 0)
        bytes += char(digitValue(text.back()));
    return bytes;
}

} // namespace

QByteArray keyFromText(const QString &text)
{
    return fromHex(text.toUtf8()).leftJustified(AesCbc::keySize, '\0', true);
}

int decodeHex(const uint8_t *text, uint8_t *output, uint8_t *count)
{
    const QByteArray bytes = fromHex(reinterpret_cast<const char *>(text));
    std::copy(bytes.begin(), bytes.end(), output);
    if (count)
        *count = uint8_t(bytes.size());
    return bytes.size();
}

int encrypt(const uint8_t *input, int length, const uint8_t *key, const uint8_t *iv, uint8_t *output)
{
    if (length < 0)
        return 0;
    const auto cipher =
        AesCbc::encrypt(arrayOf(input, length), arrayOf(key, AesCbc::keySize), arrayOf(iv, AesCbc::blockSize));
    if (!cipher)
        return 0;
    std::copy(cipher->begin(), cipher->end(), output);
    return cipher->size();
}

std::optional<Plaintext> decrypt(const uint8_t *input, int length, const uint8_t *key, const uint8_t *iv)
{
    const QByteArray cipher = arrayOf(input, length);
    const QByteArray keyBytes = arrayOf(key, AesCbc::keySize);
    const QByteArray ivBytes = arrayOf(iv, AesCbc::blockSize);
    // The - 1 keeps a full last block out of the body: 32 bytes give 31 / 16 * 16 = 16.
    const int bodySize = (cipher.size() - 1) / AesCbc::blockSize * AesCbc::blockSize;

    if (const auto whole = AesCbc::decrypt(cipher, keyBytes, ivBytes))
        return Plaintext{whole->left(bodySize), whole->mid(bodySize)};
    // Reached when the whole fails, for instance on bad padding. In CBC no block's decryption
    // depends on later ones, so the body can be decrypted alone.
    if (const auto body = AesCbc::decrypt(cipher.left(bodySize), keyBytes, ivBytes, AesCbc::Padding::None))
        return Plaintext{*body, std::nullopt};
    return std::nullopt;
}

} // namespace PayloadCipher
