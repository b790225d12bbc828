#pragma once

#include <QByteArray>

#include <cstdint>
#include <memory>

constexpr char MQTT_FRAME_MAGIC[] = "MA";
constexpr uint8_t MQTT_FLAG_ENCRYPTED = 'F';

constexpr uint8_t MQTT_PACKET_SINGLE = 0xC0;
constexpr uint8_t MQTT_PACKET_FIRST = 0xC1;
constexpr uint8_t MQTT_PACKET_MIDDLE = 0xC2;
constexpr uint8_t MQTT_PACKET_LAST = 0xC3;

struct mqtt_frame_header_t
{
    uint8_t frameInfo[4] = {};
    uint8_t encryptFlag = 0;
    uint8_t packetType = 0;
    uint16_t frameParam = 0;
    uint8_t senderId[40] = {}; ///< in the long header only
    uint8_t reserved[8] = {};
    uint32_t timestamp = 0;
};

/// The fragments of one message, gathered so far. Without a buffer, no message is in progress.
struct mqtt_data_package_t
{
    static constexpr int capacity = 4096;

    std::unique_ptr<uint8_t[]> data;
    uint16_t length = 0;
};

/// The frame around every message to or from a printer: a header, the payload and an XOR check byte.
namespace MqttFrame {

constexpr int shortHeaderSize = 24;
constexpr int longHeaderSize = 64;
constexpr int minSize = shortHeaderSize + 1;
constexpr int maxSize = UINT16_MAX;
constexpr int maxPayloadSize = maxSize - longHeaderSize - 1;

enum class HeaderSize { Short, Long, AsDeclared };

enum class Status { Accepted, TooShort, NotAFrame, WrongCheckByte };

struct Decoded
{
    Status status = Status::TooShort;
    mqtt_frame_header_t header;
    QByteArray payload;
};

/// A frame with the long header. Empty when the payload is too long for one.
QByteArray encode(uint8_t packetType, uint16_t frameParam, uint32_t timestamp, const QByteArray &senderId,
                  const QByteArray &payload);

/// A frame of the older protocol, with the short header. Empty when the payload is too long for one.
QByteArray encodeOlder(uint8_t packetType, uint16_t frameParam, uint32_t timestamp, const QByteArray &payload);

/// Takes any bytes. The header and the payload are filled in only for an accepted frame.
Decoded decode(const QByteArray &message, HeaderSize headerSize = HeaderSize::AsDeclared);

/// What the length field says, of a message of at least minSize bytes.
int declaredSize(const QByteArray &message);

/// Starts or extends a fragmented message. False when none is in progress, or when it outgrows the buffer, which
/// abandons it.
bool appendFragment(mqtt_data_package_t &package, bool first, const uint8_t *data, uint16_t length);

} // namespace MqttFrame
