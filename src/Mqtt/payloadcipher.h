#pragma once

#include <QString>

#include <cstdint>
#include <optional>

/// What the current and the older protocol share of the payload's cipher, AES-256-CBC with PKCS#7 padding. Every key
/// has 32 bytes and every IV 16.
namespace PayloadCipher {

/// The key that a printer's hexadecimal key text stands for: cut to 32 bytes, or filled up with zeros.
QByteArray keyFromText(const QString &text);

/// Converts a NUL-terminated text as for a key, but whole. Returns the number of bytes, and stores it in a given count.
int decodeHex(const uint8_t *text, uint8_t *output, uint8_t *count);

/// Returns the length of the ciphertext, at most one block more than the input's, or 0 on failure.
int encrypt(const uint8_t *input, int length, const uint8_t *key, const uint8_t *iv, uint8_t *output);

struct Plaintext
{
    QByteArray body;                ///< every block but the last
    std::optional<QByteArray> tail; ///< the last block without its padding, if that verifies
};

std::optional<Plaintext> decrypt(const uint8_t *input, int length, const uint8_t *key, const uint8_t *iv);

} // namespace PayloadCipher
