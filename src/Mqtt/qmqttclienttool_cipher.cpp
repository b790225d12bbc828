/*
 * Encrypts and decrypts payloads under m_deviceKey, the current printer's key, and the IV from the
 * settings. The two cbc methods check length and key, derive the key bytes from the text and call
 * the static pair, which works through PayloadCipher. Decryption also leaves the text in
 * m_lastJson, where the receiving side reads it. The right printer must therefore be current
 * before either call.
 */
#include "Mqtt/qmqttclienttool.h"

#include "Common/settings.h"
#include "Common/trace.h"
#include "Mqtt/bytes.h"
#include "Mqtt/payloadcipher.h"

#include <algorithm>

namespace {

constexpr int minKeyTextLength = 10;
constexpr int damaged = -1;

const QByteArray &mqtt_aes_iv()
{
    return Settings::instance().messagingIv;
}

} // namespace

bool QMqttClientTool::hasUsableKey() const
{
    if (m_deviceKey.size() < minKeyTextLength)
        return false;
    if (mqtt_aes_iv().isEmpty())
        Settings::reportMissing("messaging/iv");
    return !mqtt_aes_iv().isEmpty();
}

int QMqttClientTool::mqtt_aes_cbc_encrypt(int length, const uint8_t *input, uint8_t *output)
{
    TV_TRACE();
    qDebug() << "inlen:" << length;
    if (length < 1 || !hasUsableKey())
        return 0;
    const QByteArray key = PayloadCipher::keyFromText(m_deviceKey);
    return mqtt_aes_encrypt(input, length, bytesOf(key), bytesOf(mqtt_aes_iv()), output);
}

int QMqttClientTool::mqtt_aes_cbc_decrypt(int length, const uint8_t *input, uint8_t *output)
{
    TV_TRACE();
    if (length < 1)
        return damaged;
    if (!input) {
        qDebug() << "Input Data is Error.";
        return damaged;
    }
    if (!hasUsableKey())
        return 0;

    const QByteArray key = PayloadCipher::keyFromText(m_deviceKey);
    const int result = mqtt_aes_decrypt(input, length, bytesOf(key), bytesOf(mqtt_aes_iv()), output);
    // Relies on the caller having filled the output with zeros: after a plaintext shorter than the
    // ciphertext, the first NUL then marks its end.
    m_lastJson = upToFirstNul(arrayOf(output, length));
    return result;
}

int QMqttClientTool::mqtt_aes_encrypt(const uint8_t *input, int length, const uint8_t *key, const uint8_t *iv,
                                      uint8_t *output)
{
    TV_TRACE();
    return PayloadCipher::encrypt(input, length, key, iv, output);
}

int QMqttClientTool::mqtt_aes_decrypt(const uint8_t *input, int length, const uint8_t *key, const uint8_t *iv,
                                      uint8_t *output)
{
    const auto plain = PayloadCipher::decrypt(input, length, key, iv);
    if (!plain)
        return 0;

    const QByteArray &body = plain->body;
    // Moves output past the body, to where the tail belongs. Of 48 bytes the body has 32; with a
    // NUL among them the result is 32 and the tail is not copied, otherwise a 5-byte tail makes it
    // 37.
    output = std::copy(body.begin(), body.end(), output);
    qDebug() << "plaintext_len1: " << upToFirstNul(body).size() << ", len: " << body.size();

    // A text that has ended by now is whole, whatever the last block holds.
    if (body.contains('\0'))
        return body.size();
    if (!plain->tail)
        return damaged;
    std::copy(plain->tail->begin(), plain->tail->end(), output);
    return body.size() + plain->tail->size();
}

int QMqttClientTool::stringToHex(const uint8_t *text, uint8_t *output, uint8_t *count)
{
    return PayloadCipher::decodeHex(text, output, count);
}
