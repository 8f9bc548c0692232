#include "Platform/UnicodeText.h"

#include <QStringDecoder>

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>
#include <optional>

namespace cindral::UnicodeText {

namespace {

icu::UnicodeString aliasOf(const QString& text)
{
    return icu::UnicodeString(false, reinterpret_cast<const char16_t*>(text.utf16()),
                              static_cast<int32_t>(text.size()));
}

QString toQString(const icu::UnicodeString& s)
{
    return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length());
}

template <typename Pred>
QString trimmedBy(const QString& text, Pred keep)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end) {
        char32_t c = text.at(begin).unicode();
        qsizetype width = 1;
        if (QChar::isHighSurrogate(c) && begin + 1 < end && text.at(begin + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(begin), text.at(begin + 1));
            width = 2;
        }
        if (!keep(c))
            break;
        begin += width;
    }
    while (end > begin) {
        char32_t c = text.at(end - 1).unicode();
        qsizetype width = 1;
        if (QChar::isLowSurrogate(c) && end - 2 >= begin && text.at(end - 2).isHighSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(end - 2), text.at(end - 1));
            width = 2;
        }
        if (!keep(c))
            break;
        end -= width;
    }
    if (begin == 0 && end == text.size())
        return text;
    return text.mid(begin, end - begin);
}

} // namespace

bool isWhitespace(char32_t c)
{
    if (c == U'\t' || c == U' ')
        return true;
    if (c < 0x80)
        return false;
    return u_charType(static_cast<UChar32>(c)) == U_SPACE_SEPARATOR;
}

bool isNewline(char32_t c)
{
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool isWhitespaceOrNewline(char32_t c)
{
    return isWhitespace(c) || isNewline(c);
}

QString trimmedWhitespace(const QString& text)
{
    return trimmedBy(text, isWhitespace);
}

QString trimmedWhitespaceAndNewlines(const QString& text)
{
    return trimmedBy(text, isWhitespaceOrNewline);
}

QList<qsizetype> graphemeBoundaries(const QString& text)
{
    QList<qsizetype> result;
    if (text.isEmpty()) {
        result.append(0);
        return result;
    }
    // Creating an iterator costs far more than segmenting a line, and callers
    // segment line by line: each thread keeps one and gives it new text.
    thread_local std::unique_ptr<icu::BreakIterator> cached = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> created(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        return U_FAILURE(status) ? nullptr : std::move(created);
    }();
    icu::BreakIterator* it = cached.get();
    if (!it) {
        // Without ICU's data fall back to code points.
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (i > 0 && text.at(i).isLowSurrogate() && text.at(i - 1).isHighSurrogate())
                continue;
            result.append(i);
        }
        result.append(text.size());
        return result;
    }
    const icu::UnicodeString input = aliasOf(text);
    it->setText(input);
    for (int32_t p = it->first(); p != icu::BreakIterator::DONE; p = it->next())
        result.append(p);
    return result;
}

qsizetype graphemeCount(const QString& text)
{
    if (text.isEmpty())
        return 0;
    // Fast path: printable ASCII without CR has one cluster per unit.
    bool simple = true;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x7F || u == u'\r') {
            simple = false;
            break;
        }
    }
    if (simple)
        return text.size();
    return graphemeBoundaries(text).size() - 1;
}

QString prefixGraphemes(const QString& text, qsizetype count)
{
    if (count <= 0)
        return {};
    const QList<qsizetype> bounds = graphemeBoundaries(text);
    if (count >= bounds.size() - 1)
        return text;
    return text.left(bounds.at(count));
}

namespace {
// Most lines are ASCII, where the root locale's case mapping is just A-Z <-> a-z:
// map those directly and leave ICU for the rest.
std::optional<QString> asciiCaseMapped(const QString& text, bool toLower)
{
    const char16_t* data = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (data[i] >= 0x80)
            return std::nullopt;
    }
    QString result = text;
    for (QChar& c : result) {
        const char16_t u = c.unicode();
        if (toLower && u >= u'A' && u <= u'Z')
            c = QChar(u + 32);
        else if (!toLower && u >= u'a' && u <= u'z')
            c = QChar(u - 32);
    }
    return result;
}
} // namespace

QString lowercased(const QString& text)
{
    if (auto ascii = asciiCaseMapped(text, true))
        return *std::move(ascii);
    icu::UnicodeString s(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<int32_t>(text.size()));
    s.toLower(icu::Locale::getRoot());
    return toQString(s);
}

QString uppercased(const QString& text)
{
    if (auto ascii = asciiCaseMapped(text, false))
        return *std::move(ascii);
    icu::UnicodeString s(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<int32_t>(text.size()));
    s.toUpper(icu::Locale::getRoot());
    return toQString(s);
}

QString nfc(const QString& text)
{
    return text.normalized(QString::NormalizationForm_C);
}

QString nfd(const QString& text)
{
    return text.normalized(QString::NormalizationForm_D);
}

bool canonicallyEqual(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    return nfd(a) == nfd(b);
}

std::optional<QString> decodeUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QList<char32_t> scalars(const QString& text)
{
    QList<char32_t> out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append(QChar::surrogateToUcs4(c, text.at(i + 1)));
            ++i;
        } else if (c.isSurrogate()) {
            out.append(0xFFFD);
        } else {
            out.append(c.unicode());
        }
    }
    return out;
}

} // namespace cindral::UnicodeText
