#pragma once

#include <QString>

#include <memory>
#include <optional>

struct evp_pkey_st;

namespace Sandbox {

/// A new P-256 key pair, with which the cloud reads the passwords that clients encipher for it.
class CloudKey
{
public:
    CloudKey();

    /// The uncompressed point, in hexadecimal.
    QByteArray publicKey() const;

    std::optional<QString> decipher(const QByteArray &passwordBase64, const QByteArray &clientKeyHex) const;

private:
    QByteArray sharedSecret(const QByteArray &clientPoint) const;

    const std::unique_ptr<evp_pkey_st, void (*)(evp_pkey_st *)> m_key;
};

} // namespace Sandbox
