/*
 * Carries the older protocol: encrypts and decrypts with keys from the settings, frames outgoing
 * data, and sorts incoming frames by packet type. A single frame goes straight to the command
 * handler, while fragments gather in one static package that is handed over when the last arrives.
 * The cipher work is left to AesCbc and PayloadCipher, the frame's layout to MqttFrame. Failures
 * show as 0, false, null or an all-zero header.
 */
#include "Mqtt/mqttprotocol.h"

#include "Common/aescbc.h"
#include "Common/settings.h"
#include "Mqtt/bytes.h"
#include "Mqtt/payloadcipher.h"

#include <QDateTime>

#include <algorithm>

namespace {

mqtt_data_package_t mqtt_package;

bool isSet(const QByteArray &setting, const char *key)
{
    if (setting.isEmpty())
        Settings::reportMissing(key);
    return !setting.isEmpty();
}

using Cipher = int(const uint8_t *input, int length, const uint8_t *key, const uint8_t *iv, uint8_t *output);

// Adapts the argument order of the public pair to Cipher and adds the key and IV. The tests stop
// at the first failure, so of two missing settings only the key is reported.
int withSharedKey(Cipher *cipher, int length, const uint8_t *input, uint8_t *output)
{
    const Settings &settings = Settings::instance();
    if (length < 1 || !isSet(settings.olderBinaryKey, "olderProtocol/binaryKey")
        || !isSet(settings.messagingIv, "messaging/iv"))
        return 0;
    return cipher(input, length, bytesOf(settings.olderBinaryKey), bytesOf(settings.messagingIv), output);
}

} // namespace

int MqttProtocol::aes256_encrypt(const char *input, char *output)
{
    const Settings &settings = Settings::instance();
    if (!input || !output || !isSet(settings.olderKeyText, "olderProtocol/keyText")
        || !isSet(settings.olderIv, "olderProtocol/iv"))
        return 0;

    QByteArray text(input);
    // The outer remainder adds nothing to text that already fills its blocks: 20 bytes gain 12
    // zeros, 32 gain none.
    text.append((AesCbc::blockSize - text.size() % AesCbc::blockSize) % AesCbc::blockSize, '\0');
    // A short key text is filled with zeros; a longer one is passed on uncut. Padding is off
    // because the text is already whole blocks.
    const auto cipher = AesCbc::encrypt(text, settings.olderKeyText.leftJustified(AesCbc::keySize, '\0'),
                                        settings.olderIv, AesCbc::Padding::None);
    if (!cipher)
        return 0;
    std::copy(cipher->begin(), cipher->end(), output);
    return 1;
}

int MqttProtocol::stringToHex(const uint8_t *text, uint8_t *output, uint8_t *count)
{
    return PayloadCipher::decodeHex(text, output, count);
}

int MqttProtocol::mqtt_aes_cbc_encrypt(int length, const uint8_t *input, uint8_t *output)
{
    return withSharedKey(mqtt_aes_encrypt, length, input, output);
}

int MqttProtocol::mqtt_aes_cbc_decrypt(int length, const uint8_t *input, uint8_t *output)
{
    return withSharedKey(mqtt_aes_decrypt, length, input, output);
}

int MqttProtocol::mqtt_aes_encrypt(const uint8_t *input, int length, const uint8_t *key, const uint8_t *iv,
                                   uint8_t *output)
{
    return PayloadCipher::encrypt(input, length, key, iv, output);
}

int MqttProtocol::mqtt_aes_decrypt(const uint8_t *input, int length, const uint8_t *key, const uint8_t *iv,
                                   uint8_t *output)
{
    const auto plain = PayloadCipher::decrypt(input, length, key, iv);
    if (!plain)
        return 0;
    // When the end cannot be decrypted, the tail is missing and only the blocks before the last
    // are returned: 16 bytes from a ciphertext of 32.
    const QByteArray text = plain->body + plain->tail.value_or(QByteArray());
    std::copy(text.begin(), text.end(), output);
    return text.size();
}

bool MqttProtocol::mqtt_cmd_handler(uint8_t encryptFlag, const uint8_t *data, uint16_t length)
{
    if (encryptFlag != MQTT_FLAG_ENCRYPTED)
        return false;
    // Plaintext is never longer than its ciphertext, so length bytes are enough.
    QByteArray plain(length, '\0');
    mqtt_aes_cbc_decrypt(length, data, writableBytesOf(plain));
    return true;
}

bool MqttProtocol::mqtt_package_handler(mqtt_data_package_t *package, bool first, const uint8_t *data, uint16_t length)
{
    return MqttFrame::appendFragment(*package, first, data, length);
}

mqtt_frame_header_t MqttProtocol::dealwith_recv_data(const void *data, uint16_t length)
{
    if (!data)
        return {};
    // The short header is requested outright, because older frames carry 2 in byte 6 just as the
    // long ones do.
    const MqttFrame::Decoded frame =
        MqttFrame::decode(QByteArray(static_cast<const char *>(data), length), MqttFrame::HeaderSize::Short);
    if (frame.status != MqttFrame::Status::Accepted)
        return {};

    const mqtt_frame_header_t &header = frame.header;
    const uint8_t *payload = bytesOf(frame.payload);
    switch (header.packetType) {
    case MQTT_PACKET_SINGLE:
        mqtt_cmd_handler(header.encryptFlag, payload, frame.payload.size());
        break;
    case MQTT_PACKET_FIRST:
    case MQTT_PACKET_MIDDLE:
        mqtt_package_handler(&mqtt_package, header.packetType == MQTT_PACKET_FIRST, payload, frame.payload.size());
        break;
    case MQTT_PACKET_LAST:
        // The fragments are still encrypted, and CBC chains each block to the one before, so they
        // are decrypted only once joined. Nothing is handled if no message is in progress or the
        // last fragment overflows the buffer.
        if (mqtt_package_handler(&mqtt_package, false, payload, frame.payload.size()))
            mqtt_cmd_handler(header.encryptFlag, mqtt_package.data.get(), mqtt_package.length);
        break;
    default:
        break;
    }
    return header;
}

uint8_t *MqttProtocol::build_frame_package_from_data(uint8_t packetType, uint16_t frameParam, const uint8_t *data,
                                                     uint16_t length)
{
    if (!data)
        return nullptr;
    // Data of length 0 still make a frame of 25 bytes; above 65510 the encoder returns an empty
    // one.
    const QByteArray frame =
        MqttFrame::encodeOlder(packetType, frameParam, QDateTime::currentSecsSinceEpoch(), arrayOf(data, length));
    if (frame.isEmpty())
        return nullptr;

    auto *copy = new uint8_t[frame.size()];
    std::copy(frame.begin(), frame.end(), copy);
    return copy;
}

int MqttProtocol::net_param_aes_key_get()
{
    return 0;
}

void MqttProtocol::string_to_hex(const uint8_t *, int, uint8_t *) {}

int MqttProtocol::mqtt_combination_data_3dp_json_packet(mqtt_combinetion_message_t *)
{
    return 0;
}

int MqttProtocol::mqtt_data_3dp_json_packet(int, uint8_t, const void *)
{
    return 0;
}
