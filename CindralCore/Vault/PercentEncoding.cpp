#include "Vault/PercentEncoding.h"

#include <QStringDecoder>

namespace cindral::PercentEncoding {

namespace {

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

} // namespace

std::optional<QString> decoded(const QString& text)
{
    if (!text.contains(QLatin1Char('%')))
        return text;
    QByteArray bytes;
    bytes.reserve(text.size());
    QString pending;
    for (qsizetype i = 0; i < text.size();) {
        if (text.at(i) == QLatin1Char('%')) {
            if (i + 2 >= text.size())
                return std::nullopt;
            const int hi = hexValue(text.at(i + 1));
            const int lo = hexValue(text.at(i + 2));
            if (hi < 0 || lo < 0)
                return std::nullopt;
            bytes.append(char((hi << 4) | lo));
            i += 3;
            continue;
        }
        // Copy the run of unescaped text as UTF-8.
        qsizetype end = text.indexOf(QLatin1Char('%'), i);
        if (end < 0)
            end = text.size();
        bytes.append(QStringView(text).mid(i, end - i).toUtf8());
        i = end;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString result = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return result;
}

QString decodedOrUnchanged(const QString& text)
{
    return decoded(text).value_or(text);
}

} // namespace cindral::PercentEncoding
