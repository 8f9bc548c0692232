#include "HTML/HTMLEntities.h"

#include <QHash>

namespace cindral::HTMLEntities {

namespace {

const QHash<QString, char32_t>& namedEntities()
{
    static const QHash<QString, char32_t> table = {
        {"amp", U'&'}, {"lt", U'<'}, {"gt", U'>'}, {"quot", U'"'}, {"apos", U'\''},
        {"nbsp", 0xA0}, {"Tab", U'\t'}, {"NewLine", U'\n'}, {"colon", U':'}, {"sol", U'/'},
        {"bsol", U'\\'}, {"lpar", U'('}, {"rpar", U')'}, {"period", U'.'}, {"comma", U','},
        {"excl", U'!'}, {"num", U'#'}, {"dollar", U'$'}, {"percnt", U'%'}, {"semi", U';'},
        {"equals", U'='}, {"quest", U'?'}, {"commat", U'@'}, {"lsqb", U'['}, {"lbrack", U'['},
        {"rsqb", U']'}, {"rbrack", U']'}, {"lowbar", U'_'}, {"grave", U'`'}, {"lcub", U'{'},
        {"lbrace", U'{'}, {"rcub", U'}'}, {"rbrace", U'}'}, {"verbar", U'|'}, {"vert", U'|'},
        {"ast", U'*'}, {"plus", U'+'}, {"Hat", U'^'}, {"hyphen", 0x2010}, {"dash", 0x2010},
        {"mdash", 0x2014}, {"ndash", 0x2013}, {"hellip", 0x2026}, {"copy", 0xA9}, {"reg", 0xAE},
        {"trade", 0x2122}, {"laquo", 0xAB}, {"raquo", 0xBB}, {"lsquo", 0x2018}, {"rsquo", 0x2019},
        {"ldquo", 0x201C}, {"rdquo", 0x201D}, {"sbquo", 0x201A}, {"bdquo", 0x201E}, {"bull", 0x2022},
        {"middot", 0xB7}, {"deg", 0xB0}, {"times", 0xD7}, {"divide", 0xF7}, {"euro", 0x20AC},
        {"pound", 0xA3}, {"yen", 0xA5}, {"cent", 0xA2}, {"sect", 0xA7}, {"para", 0xB6},
        {"shy", 0xAD}, {"zwj", 0x200D}, {"zwnj", 0x200C}, {"lrm", 0x200E}, {"rlm", 0x200F},
        {"ensp", 0x2002}, {"emsp", 0x2003}, {"thinsp", 0x2009}, {"larr", 0x2190}, {"rarr", 0x2192},
        {"uarr", 0x2191}, {"darr", 0x2193}, {"harr", 0x2194}, {"check", 0x2713}, {"star", 0x2606},
        {"plusmn", 0xB1}, {"le", 0x2264}, {"ge", 0x2265}, {"ne", 0x2260}, {"asymp", 0x2248},
        {"infin", 0x221E}, {"micro", 0xB5}, {"frac12", 0xBD}, {"frac14", 0xBC}, {"frac34", 0xBE},
        {"sup1", 0xB9}, {"sup2", 0xB2}, {"sup3", 0xB3}, {"iexcl", 0xA1}, {"iquest", 0xBF},
        {"auml", 0xE4}, {"ouml", 0xF6}, {"uuml", 0xFC}, {"Auml", 0xC4}, {"Ouml", 0xD6},
        {"Uuml", 0xDC}, {"szlig", 0xDF}, {"eacute", 0xE9}, {"egrave", 0xE8}, {"agrave", 0xE0},
        {"aacute", 0xE1}, {"ccedil", 0xE7}, {"ntilde", 0xF1}, {"oacute", 0xF3}, {"iacute", 0xED},
        {"uacute", 0xFA}, {"Eacute", 0xC9},
    };
    return table;
}

// Names that browsers also read without the closing semicolon.
bool isLegacyName(const QString& name)
{
    return name == u"amp" || name == u"lt" || name == u"gt" || name == u"quot" || name == u"nbsp"
        || name == u"copy" || name == u"reg";
}

bool isAsciiAlnum(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

void appendScalar(QString& out, char32_t scalar)
{
    if (scalar == 0 || scalar > 0x10FFFF || (scalar >= 0xD800 && scalar <= 0xDFFF))
        scalar = 0xFFFD;
    out += QString::fromUcs4(&scalar, 1);
}

} // namespace

QString decode(const QString& text, bool inAttribute)
{
    if (!text.contains(u'&'))
        return text;
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c != u'&') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && text.at(i + 1) == u'#') {
            qsizetype j = i + 2;
            const bool hex = j < n && (text.at(j) == u'x' || text.at(j) == u'X');
            if (hex)
                ++j;
            const qsizetype digitsStart = j;
            quint64 value = 0;
            while (j < n && (hex ? isHexDigit(text.at(j)) : text.at(j).isDigit() && text.at(j).unicode() < 128)) {
                value = value * (hex ? 16 : 10) + QString(text.at(j)).toUInt(nullptr, 16);
                if (value > 0x10FFFF)
                    value = 0x110000; // keeps the sum bounded; decodes to U+FFFD
                ++j;
            }
            if (j == digitsStart) {
                out += c;
                ++i;
                continue;
            }
            if (j < n && text.at(j) == u';')
                ++j;
            appendScalar(out, char32_t(value));
            i = j;
            continue;
        }
        qsizetype j = i + 1;
        while (j < n && isAsciiAlnum(text.at(j)) && j - i <= 32)
            ++j;
        const QString name = text.mid(i + 1, j - i - 1);
        const auto& table = namedEntities();
        if (!name.isEmpty() && j < n && text.at(j) == u';') {
            auto it = table.constFind(name);
            if (it != table.cend()) {
                appendScalar(out, it.value());
                i = j + 1;
                continue;
            }
        }
        // Legacy names without a semicolon: the longest known prefix.
        bool decoded = false;
        for (qsizetype len = qMin<qsizetype>(name.size(), 4); len >= 2; --len) {
            const QString prefix = name.left(len);
            if (!isLegacyName(prefix))
                continue;
            const qsizetype after = i + 1 + len;
            if (inAttribute && after < n && (isAsciiAlnum(text.at(after)) || text.at(after) == u'='))
                break;
            appendScalar(out, table.value(prefix));
            i = after;
            decoded = true;
            break;
        }
        if (!decoded) {
            out += c;
            ++i;
        }
    }
    return out;
}

QString escapeText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += QLatin1String("&amp;"); break;
        case u'<': out += QLatin1String("&lt;"); break;
        case u'>': out += QLatin1String("&gt;"); break;
        default: out += c;
        }
    }
    return out;
}

QString escapeAttribute(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += QLatin1String("&amp;"); break;
        case u'<': out += QLatin1String("&lt;"); break;
        case u'>': out += QLatin1String("&gt;"); break;
        case u'"': out += QLatin1String("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

} // namespace cindral::HTMLEntities
