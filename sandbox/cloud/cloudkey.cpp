/*
 * Reads passwords enciphered with a key agreed by elliptic-curve Diffie-Hellman. The client takes
 * publicKey(), combines it with its own private key and sends its public key along with the
 * password; sharedSecret() reaches the same 32 bytes from the other side, and decipher() uses them
 * for AES-256 in CBC mode.
 */
#include "sandbox/cloud/cloudkey.h"

#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>

namespace Sandbox {

namespace {

constexpr int secretSize = 32;

template <typename T>
using Owned = std::unique_ptr<T, void (*)(T *)>;

const uchar *input(const QByteArray &data)
{
    return reinterpret_cast<const uchar *>(data.constData());
}

uchar *output(QByteArray &data)
{
    // The non-const data() detaches, so writing here cannot alter another QByteArray that shares
    // the bytes.
    return reinterpret_cast<uchar *>(data.data());
}

} // namespace

CloudKey::CloudKey()
    : m_key(EVP_EC_gen("P-256"), EVP_PKEY_free)
{
    if (!m_key)
        qFatal("The cloud cannot make its key pair");
}

QByteArray CloudKey::publicKey() const
{
    uchar *point = nullptr;
    const size_t size = EVP_PKEY_get1_encoded_public_key(m_key.get(), &point);
    const QByteArray text = QByteArray(reinterpret_cast<char *>(point), int(size)).toHex().toUpper();
    OPENSSL_free(point);
    return text;
}

std::optional<QString> CloudKey::decipher(const QByteArray &passwordBase64, const QByteArray &clientKeyHex) const
{
    const QByteArray secret = sharedSecret(QByteArray::fromHex(clientKeyHex));
    const QByteArray enciphered = QByteArray::fromBase64(passwordBase64);
    const Owned<EVP_CIPHER_CTX> cipher(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // EVP_DecryptUpdate() may write up to a block more than it is given.
    QByteArray password(enciphered.size() + EVP_MAX_BLOCK_LENGTH, '\0');
    int size = 0;
    int lastBlockSize = 0;

    // The secret is the key, and its first half is the IV.
    if (!secret.isEmpty() && EVP_DecryptInit(cipher.get(), EVP_aes_256_cbc(), input(secret), input(secret))
        && EVP_DecryptUpdate(cipher.get(), output(password), &size, input(enciphered), enciphered.size())
        && EVP_DecryptFinal(cipher.get(), output(password) + size, &lastBlockSize))
        return QString::fromUtf8(password.constData(), size + lastBlockSize);

    // OpenSSL's error queue belongs to the thread, and a leftover entry could make a later TLS
    // call on it look failed.
    ERR_clear_error();
    return std::nullopt;
}

QByteArray CloudKey::sharedSecret(const QByteArray &clientPoint) const
{
    const Owned<EVP_PKEY> client(EVP_PKEY_new(), EVP_PKEY_free);
    const Owned<EVP_PKEY_CTX> agreement(EVP_PKEY_CTX_new(m_key.get(), nullptr), EVP_PKEY_CTX_free);
    QByteArray secret(secretSize, '\0');
    size_t size = secretSize;
    // The order matters: the empty client key needs the curve before it can take a point, and the
    // peer can be set only after the derivation is initialised. The first failure skips the rest
    // and yields an empty secret.
    const bool agreed = EVP_PKEY_copy_parameters(client.get(), m_key.get()) == 1
                        && EVP_PKEY_set1_encoded_public_key(client.get(), input(clientPoint), clientPoint.size()) == 1
                        && EVP_PKEY_derive_init(agreement.get()) == 1
                        && EVP_PKEY_derive_set_peer(agreement.get(), client.get()) == 1
                        && EVP_PKEY_derive(agreement.get(), output(secret), &size) == 1;
    return agreed ? secret : QByteArray();
}

} // namespace Sandbox
