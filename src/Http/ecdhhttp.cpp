/*
 * Encrypts a password under a key agreed with the server by elliptic-curve Diffie-Hellman.
 * encryptPassword() makes a fresh key pair, reads the server's public point from hex, derives the
 * shared secret and uses it as the AES key. generateKey() leaves the matching public point in
 * clientPublicKey, which the server needs to derive the same secret. Failures travel as null keys
 * and empty arrays, not as exceptions.
 */
#include "Http/ecdhhttp.h"

#include "Common/aescbc.h"
#include "Http/qaesencryption.h"

#include <QDebug>

#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>

namespace {

using Context = std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)>;

constexpr char curveName[] = "prime256v1";
// An uncompressed point on this curve: one format byte and two coordinates of 32 bytes.
constexpr int pointSize = 65;

enum DerivationStep { LengthQuery = 0, Allocation = 1, Derivation = 2 };

uchar *bytes(QByteArray &data)
{
    return reinterpret_cast<uchar *>(data.data());
}

QByteArray view(const uchar *data, int size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), size);
}

Context newContext()
{
    return {EVP_PKEY_CTX_new_from_name(nullptr, "EC", nullptr), EVP_PKEY_CTX_free};
}

QByteArray publicPoint(const EVP_PKEY *key)
{
    QByteArray point(pointSize, '\0');
    size_t size = 0;
    if (!key
        || !EVP_PKEY_get_octet_string_param(key, OSSL_PKEY_PARAM_ENCODED_PUBLIC_KEY, bytes(point), pointSize, &size))
        return {};
    // Cut to the length written, so a point in a shorter form is turned down by the length check
    // in keyFromPoint().
    return point.left(int(size));
}

// Takes its own copy of the point because OpenSSL's parameters want writable pointers. They refer
// to the local arrays without copying, so both arrays must outlive the import below.
EcdhHttp::Key keyFromPoint(QByteArray point)
{
    QByteArray curve = curveName;
    OSSL_PARAM parameters[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_PKEY_PARAM_GROUP_NAME, curve.data(), 0),
        OSSL_PARAM_construct_octet_string(OSSL_PKEY_PARAM_PUB_KEY, point.data(), point.size()),
        OSSL_PARAM_construct_end(),
    };
    const Context context = newContext();
    EVP_PKEY *key = nullptr;
    // The tests stop at the first failure, which leaves the key null. Clearing OpenSSL's error
    // queue keeps old entries from being blamed on a later call in this thread.
    if (point.size() != pointSize || !context || EVP_PKEY_fromdata_init(context.get()) <= 0
        || EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_PUBLIC_KEY, parameters) <= 0)
        ERR_clear_error();
    return EcdhHttp::Key(key);
}

} // namespace

void EcdhHttp::KeyDeleter::operator()(evp_pkey_st *key) const
{
    EVP_PKEY_free(key);
}

QByteArray EcdhHttp::encryptPassword(const QString &password, const char *serverKeyHex)
{
    const Key ownKey = generateKey();
    const Key serverKey = extractPublicKey(generateServerKey(serverKeyHex).get());
    qDebug() << "pubPoint: " << clientPublicKey;
    qDebug() << "server:" << serverKeyHex;
    return encipher(password, deriveShared(serverKey.get(), ownKey.get())).toBase64();
}

EcdhHttp::Key EcdhHttp::generateKey()
{
    const Context context = newContext();
    EVP_PKEY *key = nullptr;
    // The curve can only be set once key generation has been initialised, and has to be set before
    // the key is made.
    if (!context || EVP_PKEY_keygen_init(context.get()) <= 0
        || EVP_PKEY_CTX_set_group_name(context.get(), curveName) <= 0 || EVP_PKEY_generate(context.get(), &key) <= 0)
        handleErrors();
    // Overwritten by each call, so it belongs to the latest key pair only. If generation failed,
    // the key is null and this becomes empty.
    clientPublicKey = publicPoint(key).toHex().toUpper();
    return Key(key);
}

EcdhHttp::Key EcdhHttp::generateServerKey(const char *serverKeyHex)
{
    return keyFromPoint(QByteArray::fromHex(serverKeyHex));
}

EcdhHttp::Key EcdhHttp::extractPublicKey(evp_pkey_st *key)
{
    return keyFromPoint(publicPoint(key));
}

QByteArray EcdhHttp::deriveShared(evp_pkey_st *peerKey, evp_pkey_st *ownKey)
{
    const auto failed = [](DerivationStep step) {
        handleDerivationErrors(step);
        return QByteArray();
    };

    const Context context(ownKey ? EVP_PKEY_CTX_new(ownKey, nullptr) : nullptr, EVP_PKEY_CTX_free);
    size_t size = 0;
    // With no buffer, the derivation only reports the size it needs. A missing key or a failed
    // preparation is reported as this same step.
    if (!peerKey || !context || EVP_PKEY_derive_init(context.get()) <= 0
        || EVP_PKEY_derive_set_peer(context.get(), peerKey) <= 0 || EVP_PKEY_derive(context.get(), nullptr, &size) <= 0)
        return failed(LengthQuery);

    QByteArray secret(int(size), '\0');
    if (secret.isEmpty())
        return failed(Allocation);
    if (EVP_PKEY_derive(context.get(), bytes(secret), &size) <= 0)
        return failed(Derivation);
    // For this curve the secret is 32 bytes long, just the size of an AES-256 key.
    return secret;
}

QByteArray EcdhHttp::encipher(const QString &password, const QByteArray &secret)
{
    // The length that counts is in UTF-8 bytes, not characters: eight "é" fill a block of 16. An
    // empty password also counts as whole blocks.
    const QByteArray plain = password.toUtf8();
    const QByteArray iv = secret.left(AesCbc::blockSize);

    // The cloud expects a block of padding after whole blocks, which QAESEncryption would leave out.
    if (plain.size() % AesCbc::blockSize == 0)
        return AesCbc::encrypt(plain, secret, iv).value_or(QByteArray());
    return QAESEncryption(QAESEncryption::AES_256, QAESEncryption::CBC, QAESEncryption::PKCS7)
        .encode(plain, secret, iv);
}

// The inputs are viewed without copying. The key and the iv must hold keySize and blockSize bytes,
// and the output needs room for the padded result, up to one block more than the input. If
// encryption fails, nothing is written and 0 is returned.
int EcdhHttp::https_aes_encrypt(const unsigned char *input, int length, const unsigned char *key,
                                const unsigned char *iv, unsigned char *output)
{
    const QByteArray cipher =
        AesCbc::encrypt(view(input, length), view(key, AesCbc::keySize), view(iv, AesCbc::blockSize))
            .value_or(QByteArray());
    std::copy(cipher.begin(), cipher.end(), output);
    return cipher.size();
}

void EcdhHttp::handleErrors()
{
    ERR_clear_error();
    qDebug() << "\n\nFailed...";
}

void EcdhHttp::handleDerivationErrors(int step)
{
    ERR_clear_error();
    qDebug() << "\n\nDerivation Failed..." << step;
}
