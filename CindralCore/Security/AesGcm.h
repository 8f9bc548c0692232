#pragma once

#include <QByteArray>

#include <expected>

namespace cindral {

enum class AesGcmError {
    invalidKeyLength,     // the key is not 32 bytes
    randomSourceFailed,   // no nonce could be drawn
    cipherFailed,         // the cipher library refused the operation
    boxTooShort,          // fewer bytes than nonce plus tag
    authenticationFailed, // wrong key, or nonce, ciphertext, tag or data altered
};

// AES-256-GCM over whole buffers, laid out as one combined box:
// 12-byte random nonce, ciphertext (same length as the plaintext), 16-byte tag.
namespace AesGcm {

inline constexpr qsizetype keySize = 32;
inline constexpr qsizetype nonceSize = 12;
inline constexpr qsizetype tagSize = 16;
inline constexpr qsizetype minimumBoxSize = nonceSize + tagSize;

// Seals with a fresh nonce from the system's cryptographic random source.
std::expected<QByteArray, AesGcmError> seal(const QByteArray& plaintext, const QByteArray& key,
                                            const QByteArray& associatedData = {});
// Seals with a caller-chosen nonce; for known-answer checks only, a nonce must
// never be reused under one key.
std::expected<QByteArray, AesGcmError> sealWithNonce(const QByteArray& plaintext, const QByteArray& key,
                                                     const QByteArray& nonce,
                                                     const QByteArray& associatedData = {});
// Opens a combined box; nothing of the plaintext is returned unless the tag verifies.
std::expected<QByteArray, AesGcmError> open(const QByteArray& box, const QByteArray& key,
                                            const QByteArray& associatedData = {});

// Cryptographically random bytes; empty on failure of the random source.
QByteArray randomBytes(qsizetype count);

} // namespace AesGcm

} // namespace cindral
