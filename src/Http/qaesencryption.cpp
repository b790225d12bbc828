#include "Http/qaesencryption.h"

#include <algorithm>
#include <functional>

namespace {

constexpr char isoMarker = '\x80';
constexpr int roundsBeyondKeyWords = 6;

int keyWordsOf(QAESEncryption::AES level)
{
    switch (level) {
    case QAESEncryption::AES_192:
        return 6;
    case QAESEncryption::AES_256:
        return 8;
    default:
        return 4;
    }
}

} // namespace

QAESEncryption::QAESEncryption(AES level, MODE mode, PADDING padding)
    : m_mode(mode)
    , m_padding(padding)
    , m_keyWords(keyWordsOf(level))
    , m_rounds(m_keyWords + roundsBeyondKeyWords)
{
}

QByteArray QAESEncryption::encode(const QByteArray &plainText, const QByteArray &key, const QByteArray &iv)
{
    if (!accepts(key, iv))
        return {};

    const QByteArray schedule = expandKey(key);
    const QByteArray padded = plainText + getPadding(plainText.size(), blockSize);
    QByteArray result;
    QByteArray previous = iv;
    for (int offset = 0; offset < padded.size(); offset += blockSize) {
        const QByteArray block = padded.mid(offset, blockSize);
        if (m_mode == ECB)
            previous = cipher(schedule, block);
        else if (m_mode == CBC)
            previous = cipher(schedule, byteXor(block, previous));
        else
            previous = byteXor(block, cipher(schedule, previous));
        result += previous;
    }
    return result;
}

QByteArray QAESEncryption::decode(const QByteArray &cipherText, const QByteArray &key, const QByteArray &iv)
{
    if (!accepts(key, iv) || cipherText.size() % blockSize != 0)
        return {};

    const QByteArray schedule = expandKey(key);
    QByteArray result;
    QByteArray previous = iv;
    for (int offset = 0; offset < cipherText.size(); offset += blockSize) {
        const QByteArray block = cipherText.mid(offset, blockSize);
        if (m_mode == ECB)
            result += invCipher(schedule, block);
        else if (m_mode == CBC)
            result += byteXor(invCipher(schedule, block), previous);
        else
            result += byteXor(block, cipher(schedule, previous));
        previous = block;
    }
    return result;
}

QByteArray QAESEncryption::removePadding(const QByteArray &text) const
{
    int length = text.size();
    switch (m_padding) {
    case ZERO:
        while (length > 0 && text.at(length - 1) == '\0')
            --length;
        break;
    case PKCS7:
        if (length > 0 && uchar(text.back()) <= std::min(length, SCHAR_MAX))
            length -= uchar(text.back());
        break;
    case ISO:
        length = std::max(0, text.lastIndexOf(isoMarker));
        break;
    }
    return text.left(length);
}

QByteArray QAESEncryption::Crypt(AES level, MODE mode, const QByteArray &plainText, const QByteArray &key,
                                 const QByteArray &iv, PADDING padding)
{
    return QAESEncryption(level, mode, padding).encode(plainText, key, iv);
}

QByteArray QAESEncryption::Decrypt(AES level, MODE mode, const QByteArray &cipherText, const QByteArray &key,
                                   const QByteArray &iv, PADDING padding)
{
    return QAESEncryption(level, mode, padding).decode(cipherText, key, iv);
}

QByteArray QAESEncryption::ExpandKey(AES level, MODE mode, const QByteArray &key)
{
    return QAESEncryption(level, mode).expandKey(key);
}

QByteArray QAESEncryption::RemovePadding(const QByteArray &text, PADDING padding)
{
    return QAESEncryption(AES_128, ECB, padding).removePadding(text);
}

bool QAESEncryption::accepts(const QByteArray &key, const QByteArray &iv) const
{
    const bool chained = m_mode == CBC || m_mode == CFB;
    return key.size() == m_keyWords * wordSize && (m_mode == ECB || (chained && iv.size() == blockSize));
}

QByteArray QAESEncryption::getPadding(int length, int alignment) const
{
    const int count = (alignment - length % alignment) % alignment;
    QByteArray padding(count, m_padding == PKCS7 ? char(count) : '\0');
    if (m_padding == ISO && count > 0)
        padding[0] = isoMarker;
    return padding;
}

QByteArray QAESEncryption::byteXor(const QByteArray &left, const QByteArray &right)
{
    QByteArray result = left;
    std::transform(left.begin(), left.end(), right.begin(), result.begin(), std::bit_xor<char>());
    return result;
}
