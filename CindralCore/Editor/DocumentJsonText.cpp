#include "Editor/DocumentJsonText.h"

#include <QJsonDocument>

namespace cindral::DocumentJsonText {

namespace {

// Marks a number token that was turned into a string to keep its digits.
constexpr QChar exactMarker = QChar(0x0001);

bool isNumberCharacter(char c)
{
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

bool isAllDigits(const QByteArray& token)
{
    if (token.isEmpty())
        return false;
    for (char c : token) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

} // namespace

std::optional<QJsonObject> parseObject(const QByteArray& json)
{
    QByteArray rewritten;
    rewritten.reserve(json.size() + 64);
    bool inString = false;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json.at(i);
        if (inString) {
            rewritten.append(c);
            if (c == '\\' && i + 1 < json.size())
                rewritten.append(json.at(++i));
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            rewritten.append(c);
            continue;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            qsizetype end = i;
            while (end < json.size() && isNumberCharacter(json.at(end)))
                ++end;
            const QByteArray token = json.mid(i, end - i);
            // A leading zero is not valid JSON; leave such tokens for the parser to reject.
            if (isAllDigits(token) && !(token.size() > 1 && token.startsWith('0')))
                rewritten.append("\"\\u0001").append(token).append('"');
            else
                rewritten.append(token);
            i = end - 1;
            continue;
        }
        rewritten.append(c);
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(rewritten, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

std::expected<uint64_t, DocumentJsonError> unsignedValue(const QJsonValue& value)
{
    if (value.isUndefined() || value.isNull())
        return std::unexpected(DocumentJsonError::valueMissing);
    const QString text = value.toString();
    if (!value.isString() || !text.startsWith(exactMarker))
        return std::unexpected(DocumentJsonError::typeMismatch);
    bool ok = false;
    const qulonglong number = QStringView(text).mid(1).toULongLong(&ok);
    if (!ok)
        return std::unexpected(DocumentJsonError::typeMismatch);
    return uint64_t(number);
}

std::expected<DocumentContentRevision, DocumentJsonError> revision(const QJsonValue& value)
{
    if (value.isUndefined() || value.isNull())
        return std::unexpected(DocumentJsonError::valueMissing);
    if (!value.isObject())
        return std::unexpected(DocumentJsonError::typeMismatch);
    const auto number = unsignedValue(value.toObject().value(QLatin1StringView("value")));
    if (!number)
        return std::unexpected(number.error());
    return DocumentContentRevision(*number);
}

} // namespace cindral::DocumentJsonText
