#pragma once

#include "Mqtt/mqttframe.h"

struct mqtt_combinetion_message_t;

/// The integer codecs and the check byte of every frame, and the older protocol, in which all printers share one key.
class MqttProtocol
{
public:
    MqttProtocol() = default;

    /// The byte order of the frames, whatever the computer's.
    static bool isLittleEndian();

    /// The encoders return the number of bytes written: none for a null destination.
    static int mqtt_uint16_encode(uint16_t value, uint8_t *destination);
    static int mqtt_uint32_encode(uint32_t value, uint8_t *destination);
    static uint16_t mqtt_uint16_decode(const uint8_t *source);
    static uint32_t mqtt_uint32_decode(const uint8_t *source);
    static uint8_t mqtt_check_xor(const uint8_t *buffer, uint16_t length);

    // The older protocol. Its keys are settings; what needs one that is not set returns 0.

    /// Fills the text up to whole blocks with zeros, and writes as many bytes. Returns 1 when done.
    static int aes256_encrypt(const char *input, char *output);
    static int stringToHex(const uint8_t *text, uint8_t *output, uint8_t *count);

    /// These return the length of their output, which must have room for one block more than the input to encrypt.
    static int mqtt_aes_cbc_encrypt(int length, const uint8_t *input, uint8_t *output);
    static int mqtt_aes_cbc_decrypt(int length, const uint8_t *input, uint8_t *output);
    static int mqtt_aes_encrypt(const uint8_t *input, int length, const uint8_t *key, const uint8_t *iv,
                                uint8_t *output);
    static int mqtt_aes_decrypt(const uint8_t *input, int length, const uint8_t *key, const uint8_t *iv,
                                uint8_t *output);

    static bool mqtt_cmd_handler(uint8_t encryptFlag, const uint8_t *data, uint16_t length);
    static bool mqtt_package_handler(mqtt_data_package_t *package, bool first, const uint8_t *data, uint16_t length);

    /// Returns the frame's header, all zero for a rejected frame. Fragments gather in one buffer for the whole
    /// program, so only one thread at a time may call this.
    static mqtt_frame_header_t dealwith_recv_data(const void *data, uint16_t length);

    /// Returns 25 + length bytes for the caller to delete[], or null when there are no data or too many.
    static uint8_t *build_frame_package_from_data(uint8_t packetType, uint16_t frameParam, const uint8_t *data,
                                                  uint16_t length);

    // These do nothing.
    static int net_param_aes_key_get();
    static void string_to_hex(const uint8_t *text, int length, uint8_t *output);
    static int mqtt_combination_data_3dp_json_packet(mqtt_combinetion_message_t *message);
    static int mqtt_data_3dp_json_packet(int type, uint8_t flag, const void *data);
};
