#include "P2P/transferframes.h"

#include "Common/transferresult.h"

#include <QStringList>
#include <QtEndian>

#include <algorithm>

namespace {

constexpr unsigned short crc16_table[] = {0x0000, 0x1021, 0x2042, 0x3063, 0x4084, 0x50A5, 0x60C6, 0x70E7,
                                          0x8108, 0x9129, 0xA14A, 0xB16B, 0xC18C, 0xD1AD, 0xE1CE, 0xF1EF};

constexpr unsigned short crcWithByte(unsigned short crc, unsigned char byte)
{
    crc = (crc << 4) ^ crc16_table[(byte >> 4) ^ (crc >> 12)];
    return (crc << 4) ^ crc16_table[(byte & 0x0F) ^ (crc >> 12)];
}

// The link stands idle while a frame's CRC is worked out, so that goes by several bytes at a time. These tables hold
// what each byte at each position of a stride adds to the CRC.
constexpr int crcStride = 8;
constexpr auto strideTables = [] {
    std::array<std::array<unsigned short, 256>, crcStride> tables = {};
    for (int byte = 0; byte < 256; ++byte) {
        unsigned short crc = crcWithByte(0, byte);
        for (int position = crcStride - 1; position >= 0; --position) {
            tables[position][byte] = crc;
            crc = crcWithByte(crc, 0);
        }
    }
    return tables;
}();

constexpr int commandSize = 32;
constexpr int commandClientIdOffset = 16;
constexpr int frameOverhead = 14;
constexpr int resendStatuses[] = {-2, -3};
constexpr quint32 millisecondsPerSecond = 1000;

template <typename Integer>
void append(QByteArray &bytes, Integer value)
{
    const Integer ordered = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char *>(&ordered), sizeof ordered);
}

} // namespace

unsigned short crc16(unsigned short initial, const void *data, unsigned int length)
{
    const auto *bytes = static_cast<const unsigned char *>(data);
    const unsigned char *const end = bytes + length;
    unsigned short crc = initial;
    for (; end - bytes >= crcStride; bytes += crcStride) {
        crc = strideTables[0][bytes[0] ^ (crc >> 8)] ^ strideTables[1][bytes[1] ^ (crc & 0xFF)];
        for (int position = 2; position < crcStride; ++position)
            crc ^= strideTables[position][bytes[position]];
    }
    for (; bytes != end; ++bytes)
        crc = crcWithByte(crc, *bytes);
    return crc;
}

QByteArray P2pHeaderCmd::encode() const
{
    QByteArray bytes = "XZYH";
    append(bytes, P2P_HEADER_CMD);
    if (clientId) {
        append(bytes, quint32(clientId->size()));
        bytes = bytes.leftJustified(commandClientIdOffset, '\0').append(clientId->data(), clientId->size());
    }
    return bytes.leftJustified(commandSize, '\0');
}

QByteArray TransferFrame::encode() const
{
    QByteArray bytes;
    bytes.reserve(data.size() + frameOverhead);
    append(bytes, P2P_FRAME_MAGIC);
    append(bytes, quint8(type));
    append(bytes, count);
    append(bytes, pos);
    append(bytes, quint32(data.size()));
    bytes += data;

    constexpr int magicSize = sizeof P2P_FRAME_MAGIC;
    append(bytes, crc16(0, bytes.constData() + magicSize, bytes.size() - magicSize));
    return bytes;
}

bool TransferAck::asksForResend() const
{
    return std::count(std::begin(resendStatuses), std::end(resendStatuses), status()) != 0;
}

QString TransferHeader::text() const
{
    const QString client = QString::fromUtf8(clientId.data(), qstrnlen(clientId.data(), clientId.size()));
    QStringList fields{"0", fileName, QString::number(size), md5, stationName, userId, client};
    // The printer splits the header at commas, so no field may hold one.
    return fields.replaceInStrings(",", "_").join(',');
}

QString transferFileLine(const QString &path, const QString &md5)
{
    return transferFileNameMark + path + transferFileMd5Mark + md5;
}

QString transferStatisticsLine(quint32 fileSize, quint32 sent, quint32 elapsedMs, int lastResult)
{
    return QStringLiteral("FileSize:%1, SendSize:%2 Byte, Time:%3 sec, speed:%4 KByte/sec, errcode:%5")
        .arg(fileSize)
        .arg(sent)
        .arg(transferTimeText(elapsedMs), transferSpeedText(sent, elapsedMs))
        .arg(lastResult);
}

QString transferTimeText(quint32 elapsedMs)
{
    return QString::asprintf("%3u.%03u", elapsedMs / millisecondsPerSecond, elapsedMs % millisecondsPerSecond);
}

QString transferSpeedText(quint32 sent, quint32 elapsedMs)
{
    return QString::asprintf("%4u", elapsedMs == 0 ? 0 : sent / elapsedMs);
}

int transferPercent(qint64 sent, qint64 size)
{
    constexpr int whole = 100;
    // A file can grow while it is being sent.
    return sent >= size ? whole : int(float(sent) / float(size) * whole);
}
