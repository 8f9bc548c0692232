#include "Research/ResearchCitekey.h"

#include "Platform/UnicodeText.h"

namespace cindral::ResearchCitekey {

namespace {

// Letters that do not decompose into an ASCII base letter.
QString spelledOut(char32_t c)
{
    switch (c) {
    case U'ß': return QStringLiteral("ss");
    case U'æ': return QStringLiteral("ae");
    case U'ø': return QStringLiteral("o");
    case U'þ': return QStringLiteral("th");
    case U'đ': return QStringLiteral("d");
    case U'ł': return QStringLiteral("l");
    case U'œ': return QStringLiteral("oe");
    default: return {};
    }
}

} // namespace

QString digits(const QString& text)
{
    QString out;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9')
            out.append(c);
    }
    return out;
}

QString letters(const QString& text)
{
    const QString folded = UnicodeText::nfd(UnicodeText::lowercased(text));
    QString out;
    for (char32_t c : UnicodeText::scalars(folded)) {
        if (c >= U'a' && c <= U'z') {
            out.append(QChar(char16_t(c)));
        } else if (const QString spelled = spelledOut(c); !spelled.isEmpty()) {
            // Combining marks, digits, punctuation and other scripts are dropped.
            out.append(spelled);
        }
    }
    return out;
}

} // namespace cindral::ResearchCitekey
