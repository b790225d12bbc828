/*
 * Converts integers to and from little-endian bytes and folds a buffer into one check byte,
 * keeping no state.
 */
#include "Mqtt/mqttprotocol.h"

#include "Common/trace.h"

#include <QtEndian>

#include <functional>
#include <numeric>

namespace {

template <typename Integer>
int encode(Integer value, uint8_t *destination)
{
    if (!destination)
        return 0;
    qToLittleEndian(value, destination);
    return sizeof value;
}

} // namespace

bool MqttProtocol::isLittleEndian()
{
    return true;
}

int MqttProtocol::mqtt_uint16_encode(uint16_t value, uint8_t *destination)
{
    return encode(value, destination);
}

int MqttProtocol::mqtt_uint32_encode(uint32_t value, uint8_t *destination)
{
    return encode(value, destination);
}

// Unlike the encoders, the decoders do not test for null: two readable bytes are needed here, four
// in the next.
uint16_t MqttProtocol::mqtt_uint16_decode(const uint8_t *source)
{
    return qFromLittleEndian<uint16_t>(source);
}

uint32_t MqttProtocol::mqtt_uint32_decode(const uint8_t *source)
{
    return qFromLittleEndian<uint32_t>(source);
}

uint8_t MqttProtocol::mqtt_check_xor(const uint8_t *buffer, uint16_t length)
{
    if (!buffer) {
        TV_LOG() << "buff is null";
        return 0;
    }
    TV_LOG() << "start";
    // The bytes 4D and 41 give 0C; a length of 0 gives 0.
    const uint8_t result = std::accumulate(buffer, buffer + length, uint8_t(0), std::bit_xor<>());
    TV_LOG() << "end";
    return result;
}
