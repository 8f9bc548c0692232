#include "Editor/DocumentContentRevision.h"

#include "Editor/DocumentJsonText.h"

namespace cindral {

DocumentContentRevision::DocumentContentRevision(const QString& text)
    : value(fnv1a(text.toUtf8()))
{
}

uint64_t DocumentContentRevision::fnv1a(const QByteArray& bytes)
{
    uint64_t hash = offsetBasis;
    for (char c : bytes) {
        hash ^= uint64_t(uint8_t(c));
        hash *= prime;
    }
    return hash;
}

QByteArray DocumentContentRevision::toJsonText() const
{
    return "{\"value\":" + QByteArray::number(quint64(value)) + '}';
}

std::expected<DocumentContentRevision, DocumentJsonError> DocumentContentRevision::fromJsonText(const QByteArray& json)
{
    const auto object = DocumentJsonText::parseObject(json);
    if (!object)
        return std::unexpected(DocumentJsonError::invalidJson);
    return DocumentJsonText::revision(*object);
}

} // namespace cindral
