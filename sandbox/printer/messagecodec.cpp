/*
 * Wraps texts for the broker in AES-256-CBC and a binary frame, and unwraps commands. A frame is a
 * header padded with zeros, the encrypted payload and one parity byte. encode() encrypts the whole
 * text before it cuts it up, so a receiver has to join the fragments before decrypting them. Each
 * text starts again from the same IV and can be read without the ones before it.
 */
#include "sandbox/printer/messagecodec.h"

#include <QDataStream>
#include <QDateTime>

#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>

namespace Sandbox {

namespace {

// The later types count up from Single: 0xC1, 0xC2 and 0xC3.
enum PacketType : quint8 { Single = 0xC0, First, Middle, Last };

constexpr int shortHeaderSize = 24;
constexpr int longHeaderSize = 64;
constexpr int fragmentSize = 1000;
constexpr int maxFragmentedSize = 4096;
constexpr int keySize = 32;
constexpr int blockSize = 16;

/// The fields before the timestamp.
QByteArray frameStart(MessageCodec::Header header, int frameSize, quint8 packetType)
{
    const quint8 headerKind = header == MessageCodec::Header::Long ? 2 : 1;
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    // decode() compares these twelve bytes as a whole, so a frame whose size field differs from
    // its real length is refused.
    stream << quint8('M') << quint8('A') << quint16(frameSize) << quint8(1) << quint8(1) << headerKind << quint8(3)
           << quint8('F') << packetType << quint16(1);
    return bytes;
}

// The exclusive or of all bytes. Over a frame that includes its own parity byte it gives 0, which
// is what decode() checks.
char parity(const QByteArray &bytes)
{
    int result = 0;
    for (const char byte : bytes)
        result ^= byte;
    return char(result);
}

const uchar *raw(const QByteArray &bytes)
{
    return reinterpret_cast<const uchar *>(bytes.constData());
}

} // namespace

MessageCodec::MessageCodec(const QByteArray &key, QByteArray iv, Header header)
    : m_key(QByteArray::fromHex(key))
    , m_iv(std::move(iv))
    , m_header(header)
{
    // fromHex() turns 64 digits into 32 bytes and skips other characters, so the size is checked
    // afterwards.
    if (m_key.size() != keySize || m_iv.size() != blockSize)
        qFatal("A printer needs a key of 64 hexadecimal digits and an IV of 16 characters");
}

QByteArrayList MessageCodec::encode(const QByteArray &text) const
{
    const QByteArray payload = cipher(text, true).value_or(QByteArray());
    // The limits apply to the encrypted size, which padding brings up to a multiple of 16: 1000
    // bytes of text become 1008 and so need two fragments.
    if (payload.size() <= fragmentSize || payload.size() > maxFragmentedSize)
        return {frame(Single, payload)};

    QByteArrayList fragments;
    for (int offset = 0; offset < payload.size(); offset += fragmentSize) {
        // 2512 bytes go as First with 1000, Middle with 1000 and Last with 512.
        const PacketType later = offset + fragmentSize < payload.size() ? Middle : Last;
        fragments += frame(offset == 0 ? First : later, payload.mid(offset, fragmentSize));
    }
    return fragments;
}

std::optional<QByteArray> MessageCodec::decode(const QByteArray &frame) const
{
    if (frame.size() <= longHeaderSize || !frame.startsWith(frameStart(Header::Long, frame.size(), Single))
        || parity(frame) != 0)
        return std::nullopt;
    return cipher(frame.mid(longHeaderSize).chopped(1), false);
}

QByteArray MessageCodec::frame(quint8 packetType, const QByteArray &payload) const
{
    const int headerSize = m_header == Header::Long ? longHeaderSize : shortHeaderSize;
    // The size counts header, payload and parity byte: 24 + 16 + 1 = 41 for one block under the
    // short header.
    QByteArray bytes = frameStart(m_header, headerSize + payload.size() + 1, packetType);

    QDataStream stream(&bytes, QIODevice::Append);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream << quint32(QDateTime::currentSecsSinceEpoch());

    const QByteArray checked = bytes.leftJustified(headerSize, '\0') + payload;
    return checked + parity(checked);
}

std::optional<QByteArray> MessageCodec::cipher(const QByteArray &input, bool encrypt) const
{
    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX *)> aes(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // Padding adds up to one block: 32 bytes in give 48 out.
    QByteArray result(input.size() + blockSize, '\0');
    auto *const start = reinterpret_cast<uchar *>(result.data());
    int fed = 0;
    int finished = 0;
    // The chain stops at the first failure. When decrypting, input that is no multiple of 16 or
    // ends in wrong padding fails in the last call, and decode() then returns nothing.
    const bool done = EVP_CipherInit(aes.get(), EVP_aes_256_cbc(), raw(m_key), raw(m_iv), encrypt)
                      && EVP_CipherUpdate(aes.get(), start, &fed, raw(input), input.size())
                      && EVP_CipherFinal(aes.get(), start + fed, &finished);
    // The thread's TLS connection would take a failure here for its own.
    ERR_clear_error();
    return done ? std::optional(result.left(fed + finished)) : std::nullopt;
}

} // namespace Sandbox
