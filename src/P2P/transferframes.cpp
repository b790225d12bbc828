#include "P2P/transferframes.h"

#include "Common/transferresult.h"

#include <QStringList>
#include <QtEndian>

#include <algorithm>

namespace {

constexpr unsigned short crc16_table[] = {0x0000, 0x1021, 0x2042, 0x3063, 0x4084, 0x50A5, 0x60C6, 0x70E7,
                                          0x8108, 0x9129, 0xA14A, 0xB16B, 0xC18C, 0xD1AD, 0xE1CE, 0xF1EF};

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
    unsigned short crc = initial;
    for (unsigned int i = 0; i < length; ++i) {
        crc = (crc << 4) ^ crc16_table[(bytes[i] >> 4) ^ (crc >> 12)];
        crc = (crc << 4) ^ crc16_table[(bytes[i] & 0x0F) ^ (crc >> 12)];
    }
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
