#pragma once

#include <QByteArray>
#include <QHashFunctions>
#include <QString>

#include <cstdint>
#include <expected>

namespace cindral {

enum class DocumentJsonError {
    invalidJson,  // not a JSON object
    valueMissing, // a required key is missing or null
    typeMismatch, // a key holds something other than the expected type
};

// A 64-bit FNV-1a hash of a text's UTF-8 bytes, so that states can be kept and
// compared without holding copies of each text.
struct DocumentContentRevision {
    static constexpr uint64_t offsetBasis = 14695981039346656037ull;
    static constexpr uint64_t prime = 1099511628211ull;

    uint64_t value = offsetBasis;

    DocumentContentRevision() = default;
    explicit DocumentContentRevision(uint64_t v)
        : value(v)
    {
    }
    explicit DocumentContentRevision(const QString& text);

    static uint64_t fnv1a(const QByteArray& bytes);

    // {"value":N} with N written exactly. A QJsonValue cannot hold every 64-bit
    // unsigned value, hence the text form.
    QByteArray toJsonText() const;
    static std::expected<DocumentContentRevision, DocumentJsonError> fromJsonText(const QByteArray& json);

    bool operator==(const DocumentContentRevision&) const = default;
};

inline size_t qHash(const DocumentContentRevision& revision, size_t seed = 0) noexcept
{
    return ::qHash(quint64(revision.value), seed);
}

} // namespace cindral
