#pragma once

#include <QByteArray>

#include <optional>

/// AES-256 in CBC mode. Both directions give nothing for a key or an IV of the wrong size, for input that is not
/// whole blocks where it must be, and for padding that does not verify.
namespace AesCbc {

constexpr int blockSize = 16;
constexpr int keySize = 32;

enum class Padding { Pkcs7, None };

std::optional<QByteArray> encrypt(const QByteArray &plain, const QByteArray &key, const QByteArray &iv,
                                  Padding padding = Padding::Pkcs7);
std::optional<QByteArray> decrypt(const QByteArray &cipher, const QByteArray &key, const QByteArray &iv,
                                  Padding padding = Padding::Pkcs7);

} // namespace AesCbc
