#pragma once

#include <QString>

#include <memory>

struct evp_pkey_st;

/// Enciphers the sign-in password for the cloud. A fresh P-256 key pair and the cloud's public key agree on a
/// secret, which is the AES-256-CBC key; its first half is the IV. Public keys are uncompressed points, as 130
/// hexadecimal digits.
class EcdhHttp
{
public:
    struct KeyDeleter
    {
        void operator()(evp_pkey_st *key) const;
    };

    /// Null where a key could not be made.
    using Key = std::unique_ptr<evp_pkey_st, KeyDeleter>;

    /// The ciphertext in base64, or an empty text on failure.
    QByteArray encryptPassword(const QString &password, const char *serverKeyHex);

    /// The key that must be sent with the last ciphertext.
    QString getClientPublicKey() const { return clientPublicKey; }

    Key generateKey();
    static Key generateServerKey(const char *serverKeyHex);
    static Key extractPublicKey(evp_pkey_st *key);

    /// The 32 bytes of the secret, or none on failure.
    static QByteArray deriveShared(evp_pkey_st *peerKey, evp_pkey_st *ownKey);

    /// The password's ciphertext under a derived secret, before base64.
    static QByteArray encipher(const QString &password, const QByteArray &secret);

    /// AES-256-CBC with PKCS#7 padding. The output needs room for one block more than the input.
    /// Returns the ciphertext's length, or 0 on failure.
    static int https_aes_encrypt(const unsigned char *input, int length, const unsigned char *key,
                                 const unsigned char *iv, unsigned char *output);

    static void handleErrors();
    static void handleDerivationErrors(int step);

private:
    QString clientPublicKey;
};
