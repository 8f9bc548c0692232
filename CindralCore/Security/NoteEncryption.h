#pragma once

#include "Security/AesGcm.h"

#include <QByteArray>
#include <QString>

#include <expected>
#include <optional>

namespace cindral {

// The file format of a locked note: "---\ntarvel_encrypted: v1\n---\n", one line
// of Base64 of an AES-256-GCM combined box (nonce, ciphertext, tag), "\n".
// Holds no key and no state; the caller passes the 32-byte vault key.
namespace NoteEncryption {

inline constexpr auto markerKey = "tarvel_encrypted";
inline constexpr auto version = "v1";

enum class EncryptionError {
    notEncrypted,
    malformedEnvelope,
    authenticationFailed,
};

// True when the leading frontmatter block carries the marker key. Reads only up
// to the end of that block and never decodes the payload.
bool isEncrypted(const QString& text);

// Seals the exact UTF-8 bytes of a text into an envelope. Does not look at the
// text: an envelope is sealed again, so callers test isEncrypted first.
std::expected<QString, AesGcmError> seal(const QString& text, const QByteArray& key);
// Opens an envelope; invalid UTF-8 in the plaintext becomes U+FFFD.
std::expected<QString, EncryptionError> open(const QString& envelope, const QByteArray& key);

// The combined box without Base64 or envelope, for a locked note's other files.
std::expected<QByteArray, AesGcmError> sealData(const QByteArray& data, const QByteArray& key);
std::expected<QByteArray, EncryptionError> openData(const QByteArray& box, const QByteArray& key);

// The marker's value (trimmed; may be empty), or absent when the text has no marker.
std::optional<QString> encryptionMarkerValue(const QString& text);
// The payload lines after the first closing "---", joined and trimmed; absent
// when there is no closing delimiter or nothing follows it.
std::optional<QString> envelopePayload(const QString& text);

} // namespace NoteEncryption

} // namespace cindral
