/*
 * Encrypts and decrypts through one sequence of OpenSSL calls that differs only in a flag. A
 * failure at any step discards the output, so callers get a whole result or nothing.
 */
#include "Common/aescbc.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>

namespace AesCbc {

namespace {

// The values are those that EVP_CipherInit_ex() expects for its last argument.
enum Direction { Decrypt = 0, Encrypt = 1 };

const uchar *bytes(const QByteArray &data)
{
    return reinterpret_cast<const uchar *>(data.constData());
}

std::optional<QByteArray> run(Direction direction, const QByteArray &input, const QByteArray &key, const QByteArray &iv,
                              Padding padding)
{
    // OpenSSL gets bare pointers and reads 32 and 16 bytes through them, whatever the arrays hold.
    if (key.size() != keySize || iv.size() != blockSize)
        return std::nullopt;

    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    // Padding adds up to one block: 16 bytes of input become 32 of output, and 5 become 16.
    QByteArray output(input.size() + blockSize, '\0');
    auto *out = reinterpret_cast<uchar *>(output.data());
    int body = 0;
    int tail = 0;
    // Final writes what is left after the body. It also reports bad padding, and incomplete blocks
    // when padding is off.
    if (!context || !EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, bytes(key), bytes(iv), direction)
        || !EVP_CIPHER_CTX_set_padding(context.get(), padding == Padding::Pkcs7)
        || !EVP_CipherUpdate(context.get(), out, &body, bytes(input), input.size())
        || !EVP_CipherFinal_ex(context.get(), out + body, &tail)) {
        // Left in the thread's queue, the error would be blamed on its next TLS operation.
        ERR_clear_error();
        return std::nullopt;
    }
    output.truncate(body + tail);
    return output;
}

} // namespace

std::optional<QByteArray> encrypt(const QByteArray &plain, const QByteArray &key, const QByteArray &iv, Padding padding)
{
    return run(Encrypt, plain, key, iv, padding);
}

std::optional<QByteArray> decrypt(const QByteArray &cipher, const QByteArray &key, const QByteArray &iv,
                                  Padding padding)
{
    return run(Decrypt, cipher, key, iv, padding);
}

} // namespace AesCbc
