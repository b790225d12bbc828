/*
 * Decodes the receiving end of a file transfer and builds the replies to it. Bytes pass through in
 * stages: the opening command, then frames cut from the front of a buffer, then the header text or
 * the zip that the frames carried. No function keeps state, so the caller holds the buffer and
 * learns from a frame's wireSize how much of it the frame used up. An empty result from
 * firstFrame() means that more bytes are needed; from readHeader() or unzip() it means that the
 * input was refused.
 */
#include "sandbox/printer/transfercodec.h"

#include <QDataStream>
#include <QStringList>
#include <QtEndian>

#define ZLIB_CONST
#include <zlib.h>

#include <array>

namespace Sandbox::TransferCodec {

namespace {

constexpr quint16 frameMagic = 0xBBAA;
constexpr int magicSize = 2;
constexpr int frameHeadSize = 12;
constexpr int crcSize = 2;
// A longer length counts as garbage. The limit also keeps the int sums in firstFrame() far from
// overflow.
constexpr quint32 maxFrameData = 128 * 1024;
constexpr int sessionCommandSize = 32;

constexpr quint32 zipEntryMagic = 0x04034B50;
constexpr int zipEntryHeadSize = 30;
constexpr quint16 zipStored = 0;
constexpr quint32 maxEntrySize = 2000 * 1024 * 1024;

// Built at compile time, the high bit first. The entry for byte 1 starts as 0x0100, reaches 0x8000
// after seven shifts, and the eighth drops that bit and leaves 0x1021.
constexpr std::array<quint16, 256> crcOfEachByte = [] {
    constexpr quint16 polynomial = 0x1021;
    std::array<quint16, 256> table = {};
    for (size_t byte = 0; byte < table.size(); ++byte) {
        quint16 crc = byte << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 0x8000 ? (crc << 1) ^ polynomial : crc << 1;
        table[byte] = crc;
    }
    return table;
}();

/// The CRC of a frame that is this long without it.
quint16 frameCrc(const char *frame, int size)
{
    const quint16 *table = crcOfEachByte.data();
    quint16 crc = 0;
    // The sum leaves out the magic but covers the rest of the head.
    for (int i = magicSize; i < size; ++i)
        crc = (crc << 8) ^ table[(crc >> 8) ^ quint8(frame[i])];
    return crc;
}

// Does no bounds check: callers compare the size with the whole head before they read from it.
template <typename Integer>
Integer field(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<Integer>(bytes.constData() + offset);
}

// The size must be exactly that of the unpacked content. Output that is shorter or longer, or a
// stream that breaks off, gives nothing.
std::optional<QByteArray> inflated(const QByteArray &packed, quint32 size)
{
    QByteArray content(int(size), Qt::Uninitialized);
    z_stream stream = {};
    stream.next_in = reinterpret_cast<const Bytef *>(packed.constData());
    stream.avail_in = packed.size();
    stream.next_out = reinterpret_cast<Bytef *>(content.data());
    stream.avail_out = size;
    // Negative window bits select raw deflate, since a zip entry has no zlib header or checksum
    // around its data.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return std::nullopt;
    const bool whole = inflate(&stream, Z_FINISH) == Z_STREAM_END && stream.avail_out == 0;
    inflateEnd(&stream);
    return whole ? std::optional(content) : std::nullopt;
}

} // namespace

bool isSessionCommand(const QByteArray &bytes)
{
    return bytes.size() == sessionCommandSize && bytes.startsWith(QByteArray::fromHex("585a5948 983a 10000000"));
}

std::optional<Frame> firstFrame(const QByteArray &bytes)
{
    if (bytes.size() < frameHeadSize)
        return std::nullopt;

    Frame frame;
    const auto length = field<quint32>(bytes, 8);
    // The length is tested before it becomes an int. Type, count and offset keep their defaults
    // here, so they mean nothing unless the frame is intact.
    if (field<quint16>(bytes, 0) != frameMagic || length > maxFrameData) {
        // There is no telling where this frame ends.
        frame.wireSize = bytes.size();
        return frame;
    }

    // With 5 bytes of data the CRC starts at 17 and the frame takes 19 bytes; a buffer of 18 has
    // to wait.
    const int crcOffset = frameHeadSize + int(length);
    frame.wireSize = crcOffset + crcSize;
    if (bytes.size() < frame.wireSize)
        return std::nullopt;
    frame.type = field<quint8>(bytes, 2);
    frame.count = field<quint8>(bytes, 3);
    frame.offset = field<quint32>(bytes, 4);
    frame.data = bytes.mid(frameHeadSize, int(length));
    frame.intact = field<quint16>(bytes, crcOffset) == frameCrc(bytes.constData(), crcOffset);
    return frame;
}

// The reply repeats the frame's type, count and offset, and carries the status as its one byte of
// data: 12 + 1 + 2 = 15 bytes.
QByteArray acknowledgement(const Frame &frame, int status)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream << frameMagic << quint8(frame.type) << quint8(frame.count) << quint32(frame.offset) << quint32(1)
           << qint8(status);
    // A statement of its own, because the CRC is taken over the 13 bytes already written.
    stream << frameCrc(bytes.constData(), bytes.size());
    return bytes;
}

std::optional<Header> readHeader(const QByteArray &data)
{
    enum Field { Kind, ZipName, Size, Md5, PrinterName, UserId, ClientId, FieldCount };
    if (!data.endsWith('\0'))
        return std::nullopt;
    // A comma inside a name makes an eighth field, and the header is refused.
    const QStringList fields = QString::fromUtf8(data.chopped(1)).split(',');
    if (fields.size() != FieldCount || fields[Kind] != "0")
        return std::nullopt;

    bool isNumber = false;
    // Refuses a negative size and any above 4294967295, though 0 passes.
    const qint64 size = fields[Size].toUInt(&isNumber);
    if (!isNumber)
        return std::nullopt;
    return Header{fields[ZipName], size, fields[Md5].toLatin1(), fields[PrinterName], fields[UserId], fields[ClientId]};
}

std::optional<ZipEntry> unzip(const QByteArray &zip)
{
    if (zip.size() < zipEntryHeadSize || field<quint32>(zip, 0) != zipEntryMagic)
        return std::nullopt;
    const auto method = field<quint16>(zip, 8);
    const auto crc = field<quint32>(zip, 14);
    const auto packedSize = field<quint32>(zip, 18);
    const auto size = field<quint32>(zip, 22);
    const auto nameSize = field<quint16>(zip, 26);
    const auto extraSize = field<quint16>(zip, 28);
    if (size > maxEntrySize || packedSize > maxEntrySize)
        return std::nullopt;

    // mid() returns less when the zip is cut short; the unpacking or the CRC check then fails. Any
    // method but "stored" is taken for deflate.
    const QByteArray packed = zip.mid(zipEntryHeadSize + nameSize + extraSize, int(packedSize));
    const std::optional<QByteArray> content = method == zipStored ? packed : inflated(packed, size);
    if (!content || crc32(0, reinterpret_cast<const Bytef *>(content->constData()), content->size()) != crc)
        return std::nullopt;
    return ZipEntry{QString::fromUtf8(zip.mid(zipEntryHeadSize, nameSize)), *content};
}

} // namespace Sandbox::TransferCodec
