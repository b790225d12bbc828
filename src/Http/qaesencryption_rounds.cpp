#include "Http/qaesencryption.h"

#include <array>

namespace {

constexpr int side = 4; // the state is a square of bytes
constexpr int byteValues = 256;

using Substitution = std::array<uchar, byteValues>;
using Coefficients = std::array<uchar, side>;

constexpr Coefficients mixing = {0x02, 0x03, 0x01, 0x01};
constexpr Coefficients unmixing = {0x0e, 0x0b, 0x0d, 0x09};

// The product in GF(2^8), modulo x^8 + x^4 + x^3 + x + 1.
constexpr uchar multiply(uchar left, uchar right)
{
    constexpr int modulus = 0x11b;
    int product = 0;
    for (int term = left; right != 0; right >>= 1) {
        if (right & 1)
            product ^= term;
        term <<= 1;
        if (term >= byteValues)
            term ^= modulus;
    }
    return uchar(product);
}

constexpr uchar affine(uchar value)
{
    constexpr int constant = 0x63;
    const int spread = value ^ (value << 1) ^ (value << 2) ^ (value << 3) ^ (value << 4);
    return uchar(spread ^ (spread >> 8) ^ constant);
}

// Each byte's inverse, put through the affine map. The powers of a generator visit every byte but zero, and the
// powers of the generator's inverse keep pace as their inverses.
constexpr Substitution makeSBox()
{
    constexpr uchar generator = 0x03;
    constexpr uchar inverseOfGenerator = 0xf6;
    Substitution box{affine(0)};
    uchar value = 1;
    uchar inverse = 1;
    do {
        box[value] = affine(inverse);
        value = multiply(value, generator);
        inverse = multiply(inverse, inverseOfGenerator);
    } while (value != 1);
    return box;
}

constexpr Substitution inverted(const Substitution &box)
{
    Substitution result{};
    for (int value = 0; value < byteValues; ++value)
        result[box[value]] = uchar(value);
    return result;
}

constexpr Substitution sBox = makeSBox();
constexpr Substitution inverseSBox = inverted(sBox);

QByteArray substituted(QByteArray bytes, const Substitution &box)
{
    for (char &byte : bytes)
        byte = char(box[uchar(byte)]);
    return bytes;
}

// Turns row r to the left by r * step places.
QByteArray shifted(const QByteArray &state, int step)
{
    QByteArray result = state;
    for (int i = 0; i < state.size(); ++i)
        result[i] = state.at((i + (i % side) * step * side) % state.size());
    return result;
}

QByteArray mixed(const QByteArray &state, const Coefficients &coefficients)
{
    QByteArray result = state;
    for (int i = 0; i < state.size(); ++i) {
        const int column = i - i % side;
        uchar sum = 0;
        for (int k = 0; k < side; ++k)
            sum ^= multiply(uchar(state.at(column + (i + k) % side)), coefficients[k]);
        result[i] = char(sum);
    }
    return result;
}

} // namespace

QByteArray QAESEncryption::expandKey(const QByteArray &key) const
{
    if (key.size() != m_keyWords * wordSize)
        return {};

    constexpr int midwayWord = 4; // substituted as well, in the longest key only
    const bool longestKey = m_keyWords == 2 * midwayWord;

    QByteArray schedule = key;
    uchar roundConstant = 1;
    for (int index = m_keyWords; index < side * (m_rounds + 1); ++index) {
        QByteArray word = schedule.right(wordSize);
        if (index % m_keyWords == 0) {
            word = substituted(word.mid(1) + word.at(0), sBox);
            word[0] = char(word.at(0) ^ roundConstant);
            roundConstant = multiply(roundConstant, 2);
        } else if (longestKey && index % m_keyWords == midwayWord) {
            word = substituted(word, sBox);
        }
        schedule += byteXor(word, schedule.mid((index - m_keyWords) * wordSize, wordSize));
    }
    return schedule;
}

QByteArray QAESEncryption::cipher(const QByteArray &schedule, const QByteArray &block)
{
    m_state = block;
    addRoundKey(0, schedule);
    for (int round = 1; round <= m_rounds; ++round) {
        subBytes();
        shiftRows();
        if (round < m_rounds)
            mixColumns();
        addRoundKey(round, schedule);
    }
    return m_state;
}

QByteArray QAESEncryption::invCipher(const QByteArray &schedule, const QByteArray &block)
{
    m_state = block;
    for (int round = m_rounds; round >= 1; --round) {
        addRoundKey(round, schedule);
        if (round < m_rounds)
            invMixColumns();
        invShiftRows();
        invSubBytes();
    }
    addRoundKey(0, schedule);
    return m_state;
}

void QAESEncryption::addRoundKey(unsigned char round, const QByteArray &schedule)
{
    m_state = byteXor(m_state, schedule.mid(round * blockSize, blockSize));
}

void QAESEncryption::subBytes()
{
    m_state = substituted(m_state, sBox);
}

void QAESEncryption::shiftRows()
{
    m_state = shifted(m_state, 1);
}

void QAESEncryption::mixColumns()
{
    m_state = mixed(m_state, mixing);
}

void QAESEncryption::invSubBytes()
{
    m_state = substituted(m_state, inverseSBox);
}

void QAESEncryption::invShiftRows()
{
    m_state = shifted(m_state, side - 1);
}

void QAESEncryption::invMixColumns()
{
    m_state = mixed(m_state, unmixing);
}
