#pragma once

#include <QObject>

/// The AES block cipher of FIPS-197, with three modes and three paddings.
///
/// It departs from common practice twice, and the login file depends on both: a text of whole blocks gets no
/// padding, and decode() leaves the padding in place. The result is empty for a key of the wrong length, for a
/// ciphertext that is not whole blocks and, outside ECB, for an IV that is not one block.
/// One object must not be used by two threads at once.
class QAESEncryption : public QObject
{
    Q_OBJECT

public:
    enum AES : int { AES_128, AES_192, AES_256 };
    enum MODE : int { ECB, CBC, CFB };
    enum PADDING : int {
        ZERO,  ///< zero bytes
        PKCS7, ///< n bytes of value n
        ISO,   ///< 0x80, then zero bytes
    };

    QAESEncryption(AES level, MODE mode, PADDING padding = ISO);

    QByteArray encode(const QByteArray &plainText, const QByteArray &key, const QByteArray &iv = {});
    QByteArray decode(const QByteArray &cipherText, const QByteArray &key, const QByteArray &iv = {});

    /// The round keys, one after the other.
    QByteArray expandKey(const QByteArray &key) const;
    QByteArray removePadding(const QByteArray &text) const;

    static QByteArray Crypt(AES level, MODE mode, const QByteArray &plainText, const QByteArray &key,
                            const QByteArray &iv = {}, PADDING padding = ISO);
    static QByteArray Decrypt(AES level, MODE mode, const QByteArray &cipherText, const QByteArray &key,
                              const QByteArray &iv = {}, PADDING padding = ISO);
    static QByteArray ExpandKey(AES level, MODE mode, const QByteArray &key);
    static QByteArray RemovePadding(const QByteArray &text, PADDING padding);

private:
    static constexpr int blockSize = 16;
    static constexpr int wordSize = 4;

    bool accepts(const QByteArray &key, const QByteArray &iv) const;
    QByteArray getPadding(int length, int alignment) const;
    static QByteArray byteXor(const QByteArray &left, const QByteArray &right);

    QByteArray cipher(const QByteArray &schedule, const QByteArray &block);
    QByteArray invCipher(const QByteArray &schedule, const QByteArray &block);

    // The steps of a round, which work on m_state.
    void addRoundKey(unsigned char round, const QByteArray &schedule);
    void subBytes();
    void shiftRows();
    void mixColumns();
    void invSubBytes();
    void invShiftRows();
    void invMixColumns();

    const MODE m_mode;
    const PADDING m_padding;
    const int m_keyWords;
    const int m_rounds;
    QByteArray m_state; ///< the block in hand; byte i is row i % 4 of column i / 4
};
