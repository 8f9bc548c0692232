#pragma once

#include <QByteArray>
#include <QString>

namespace cindral {

// SHA-256 digests of bytes.
namespace Sha256 {

inline constexpr qsizetype digestSize = 32;

// The 32-byte digest.
QByteArray hash(const QByteArray& data);
// The digest as 64 lower-case hexadecimal digits.
QString hexDigest(const QByteArray& data);
// Digest of the UTF-8 bytes of a text, as lower-case hexadecimal.
QString hexDigest(const QString& text);

// Incremental hashing of data that arrives in pieces (files read in chunks).
class Hasher {
public:
    Hasher();
    ~Hasher();
    Hasher(const Hasher&) = delete;
    Hasher& operator=(const Hasher&) = delete;

    void add(const QByteArray& data);
    void add(const char* data, qsizetype length);
    // The digest of everything added; the hasher then starts again empty.
    QByteArray finish();

private:
    void* m_ctx;
};

} // namespace Sha256

} // namespace cindral
