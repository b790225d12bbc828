/*
 * Builds and takes apart frames, and gathers the payloads of fragmented messages. Both encoders
 * share one builder and differ only in layout; decoding checks size, magic, declared length and
 * check byte before it reads the header and cuts out the payload. Payloads pass through unchanged,
 * so encryption comes before encoding and decryption after decoding. The only lasting state is the
 * package that the caller hands to the fragment routine.
 */
#include "Mqtt/mqttframe.h"

#include "Mqtt/bytes.h"
#include "Mqtt/mqttprotocol.h"

#include <algorithm>
#include <array>

namespace MqttFrame {

namespace {

enum Offset {
    LengthOffset = 2,
    FrameInfoOffset = 4,
    HeaderKindOffset = 6,
    EncryptFlagOffset = 8,
    PacketTypeOffset = 9,
    FrameParamOffset = 10,
    TimestampOffset = 12,
    SenderIdOffset = 16,
};

constexpr uint8_t longHeaderKind = 2;
constexpr int senderIdSize = sizeof(mqtt_frame_header_t::senderId);

struct Layout
{
    std::array<uint8_t, 4> frameInfo;
    int headerSize;
};
constexpr Layout currentLayout{{1, 1, 2, 3}, longHeaderSize};
// Byte 6 is 2 here too, although the header is short. A receiver must therefore ask for
// HeaderSize::Short, as AsDeclared would take 64 bytes for the header.
constexpr Layout olderLayout{{1, 1, 2, 4}, shortHeaderSize};

QByteArray build(const Layout &layout, uint8_t packetType, uint16_t frameParam, uint32_t timestamp,
                 const QByteArray &senderId, const QByteArray &payload)
{
    // The length field has 16 bits: with the long header, 65535 - 64 - 1 leaves 65470 bytes for
    // the payload.
    if (payload.size() > maxSize - layout.headerSize - 1)
        return {};

    // The final zero reserves the check byte, so the length written next already counts it: 10
    // payload bytes give 64 + 10 + 1 = 75.
    QByteArray frame = QByteArray(MQTT_FRAME_MAGIC).leftJustified(layout.headerSize, '\0') + payload + '\0';
    uint8_t *bytes = writableBytesOf(frame);
    MqttProtocol::mqtt_uint16_encode(frame.size(), bytes + LengthOffset);
    std::copy(layout.frameInfo.begin(), layout.frameInfo.end(), bytes + FrameInfoOffset);
    bytes[EncryptFlagOffset] = MQTT_FLAG_ENCRYPTED;
    bytes[PacketTypeOffset] = packetType;
    MqttProtocol::mqtt_uint16_encode(frameParam, bytes + FrameParamOffset);
    MqttProtocol::mqtt_uint32_encode(timestamp, bytes + TimestampOffset);
    std::copy_n(bytesOf(senderId), qMin(senderId.size(), senderIdSize), bytes + SenderIdOffset);
    // Must come last, since it covers every byte before it.
    bytes[frame.size() - 1] = MqttProtocol::mqtt_check_xor(bytes, frame.size() - 1);
    return frame;
}

Status check(const QByteArray &message)
{
    if (message.size() < minSize)
        return Status::TooShort;
    // Equality also keeps the size within 16 bits, which the length parameter of mqtt_check_xor
    // needs.
    if (!message.startsWith(MQTT_FRAME_MAGIC) || declaredSize(message) != message.size())
        return Status::NotAFrame;
    if (MqttProtocol::mqtt_check_xor(bytesOf(message), message.size() - 1) != uint8_t(message.back()))
        return Status::WrongCheckByte;
    return Status::Accepted;
}

} // namespace

QByteArray encode(uint8_t packetType, uint16_t frameParam, uint32_t timestamp, const QByteArray &senderId,
                  const QByteArray &payload)
{
    return build(currentLayout, packetType, frameParam, timestamp, senderId, payload);
}

QByteArray encodeOlder(uint8_t packetType, uint16_t frameParam, uint32_t timestamp, const QByteArray &payload)
{
    return build(olderLayout, packetType, frameParam, timestamp, {}, payload);
}

Decoded decode(const QByteArray &message, HeaderSize headerSize)
{
    if (const Status status = check(message); status != Status::Accepted)
        return {status, {}, {}};

    const uint8_t *bytes = bytesOf(message);
    const bool declaredLong = headerSize == HeaderSize::AsDeclared && bytes[HeaderKindOffset] == longHeaderKind;
    const int payloadOffset = declaredLong || headerSize == HeaderSize::Long ? longHeaderSize : shortHeaderSize;
    // minSize vouches only for the short header. With the long one, 65 bytes are the least, and
    // give an empty payload.
    if (message.size() <= payloadOffset)
        return {Status::TooShort, {}, {}};

    mqtt_frame_header_t header;
    std::copy_n(bytes + FrameInfoOffset, sizeof header.frameInfo, header.frameInfo);
    header.encryptFlag = bytes[EncryptFlagOffset];
    header.packetType = bytes[PacketTypeOffset];
    header.frameParam = MqttProtocol::mqtt_uint16_decode(bytes + FrameParamOffset);
    header.timestamp = MqttProtocol::mqtt_uint32_decode(bytes + TimestampOffset);
    if (declaredLong)
        std::copy_n(bytes + SenderIdOffset, senderIdSize, header.senderId);
    return {Status::Accepted, header, message.mid(payloadOffset, message.size() - payloadOffset - 1)};
}

int declaredSize(const QByteArray &message)
{
    return MqttProtocol::mqtt_uint16_decode(bytesOf(message) + LengthOffset);
}

bool appendFragment(mqtt_data_package_t &package, bool first, const uint8_t *data, uint16_t length)
{
    if (first)
        package = {std::make_unique<uint8_t[]>(mqtt_data_package_t::capacity), 0};
    if (!package.data)
        return false;
    // The sum is an int and cannot wrap. With 4000 bytes gathered, 100 more exceed 4096, so the
    // buffer goes and later fragments fail until a first one arrives.
    if (package.length + length > mqtt_data_package_t::capacity) {
        package = {};
        return false;
    }
    std::copy_n(data, length, package.data.get() + package.length);
    package.length += length;
    return true;
}

} // namespace MqttFrame
