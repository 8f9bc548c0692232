#include "Security/NoteEncryption.h"

#include "Markdown/MarkdownLines.h"
#include "Platform/UnicodeText.h"

#include <QStringDecoder>
#include <QStringView>

namespace cindral::NoteEncryption {

namespace {

const QString envelopePrefix = QStringLiteral("---\ntarvel_encrypted: v1\n---\n");

// Walks the lines of a text one at a time without splitting all of it.
class LineWalker {
public:
    explicit LineWalker(const QString& text)
        : m_text(text)
    {
    }

    std::optional<QStringView> next()
    {
        if (m_pos > m_text.size())
            return std::nullopt;
        qsizetype end = m_pos;
        while (end < m_text.size() && !MarkdownLines::isTerminator(m_text.at(end)))
            ++end;
        const QStringView line = QStringView(m_text).mid(m_pos, end - m_pos);
        // Past the end after the last line, which has no terminator.
        m_pos = end < m_text.size() ? end + MarkdownLines::terminatorLength(m_text, end) : m_text.size() + 1;
        return line;
    }

private:
    const QString& m_text;
    qsizetype m_pos = 0;
};

bool isBase64Character(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '+' || u == '/';
}

// Standard alphabet with padding as written: no other character, no space,
// a length that is a multiple of four, at most two "=" and only at the end.
std::optional<QByteArray> decodeStrictBase64(const QString& text)
{
    if (text.isEmpty() || text.size() % 4 != 0)
        return std::nullopt;
    qsizetype padding = 0;
    while (padding < 2 && text.at(text.size() - 1 - padding) == u'=')
        ++padding;
    for (qsizetype i = 0; i < text.size() - padding; ++i) {
        if (!isBase64Character(text.at(i)))
            return std::nullopt;
    }
    auto result = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return *result;
}

// Keeps a leading byte-order mark: the text must come back byte for byte.
QString decodeUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

EncryptionError openingError(AesGcmError error)
{
    return error == AesGcmError::boxTooShort ? EncryptionError::malformedEnvelope
                                             : EncryptionError::authenticationFailed;
}

} // namespace

std::optional<QString> encryptionMarkerValue(const QString& text)
{
    if (!text.startsWith(u"---"))
        return std::nullopt;
    LineWalker lines(text);
    if (lines.next() != u"---")
        return std::nullopt;
    while (const auto line = lines.next()) {
        if (*line == u"---")
            return std::nullopt;
        const qsizetype colon = line->indexOf(u':');
        if (colon < 0)
            continue;
        const QString key = UnicodeText::trimmedWhitespace(line->left(colon).toString());
        if (key == QLatin1StringView(markerKey))
            return UnicodeText::trimmedWhitespace(line->mid(colon + 1).toString());
    }
    return std::nullopt;
}

bool isEncrypted(const QString& text)
{
    return encryptionMarkerValue(text).has_value();
}

std::optional<QString> envelopePayload(const QString& text)
{
    LineWalker lines(text);
    if (lines.next() != u"---")
        return std::nullopt;
    bool closed = false;
    while (const auto line = lines.next()) {
        if (*line == u"---") {
            closed = true;
            break;
        }
    }
    if (!closed)
        return std::nullopt;
    QString joined;
    while (const auto line = lines.next())
        joined += *line;
    joined = UnicodeText::trimmedWhitespaceAndNewlines(joined);
    if (joined.isEmpty())
        return std::nullopt;
    return joined;
}

std::expected<QByteArray, AesGcmError> sealData(const QByteArray& data, const QByteArray& key)
{
    return AesGcm::seal(data, key);
}

std::expected<QByteArray, EncryptionError> openData(const QByteArray& box, const QByteArray& key)
{
    auto plain = AesGcm::open(box, key);
    if (!plain)
        return std::unexpected(openingError(plain.error()));
    return std::move(*plain);
}

std::expected<QString, AesGcmError> seal(const QString& text, const QByteArray& key)
{
    auto box = sealData(text.toUtf8(), key);
    if (!box)
        return std::unexpected(box.error());
    return envelopePrefix + QString::fromLatin1(box->toBase64()) + u'\n';
}

std::expected<QString, EncryptionError> open(const QString& envelope, const QByteArray& key)
{
    if (!isEncrypted(envelope))
        return std::unexpected(EncryptionError::notEncrypted);
    const auto payload = envelopePayload(envelope);
    if (!payload)
        return std::unexpected(EncryptionError::malformedEnvelope);
    const auto box = decodeStrictBase64(*payload);
    if (!box)
        return std::unexpected(EncryptionError::malformedEnvelope);
    if (box->size() < AesGcm::minimumBoxSize)
        return std::unexpected(EncryptionError::malformedEnvelope);
    auto plain = openData(*box, key);
    if (!plain)
        return std::unexpected(plain.error());
    return decodeUtf8(*plain);
}

} // namespace cindral::NoteEncryption
