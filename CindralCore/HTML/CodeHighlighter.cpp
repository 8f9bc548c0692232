#include "HTML/CodeHighlighter.h"

#include "Platform/UnicodeText.h"

#include <QStringList>

namespace cindral::CodeHighlighter {

namespace {

// The text as user-perceived characters, with their UTF-16 offsets.
class Characters {
public:
    explicit Characters(const QString& text)
        : m_text(text)
        , m_bounds(UnicodeText::graphemeBoundaries(text))
    {
        if (m_bounds.isEmpty())
            m_bounds.append(0);
    }

    qsizetype count() const { return m_bounds.size() - 1; }
    qsizetype offset(qsizetype i) const { return m_bounds.at(i); }
    QStringView at(qsizetype i) const { return QStringView(m_text).mid(m_bounds[i], m_bounds[i + 1] - m_bounds[i]); }

    bool is(qsizetype i, char16_t c) const
    {
        if (i >= count())
            return false;
        const QStringView ch = at(i);
        return ch.size() == 1 && ch.at(0) == c;
    }

    bool matches(qsizetype i, const char16_t* literal) const
    {
        for (qsizetype k = 0; literal[k]; ++k) {
            if (!is(i + k, literal[k]))
                return false;
        }
        return true;
    }

    char32_t firstScalar(qsizetype i) const
    {
        const QStringView ch = at(i);
        if (ch.size() >= 2 && ch.at(0).isHighSurrogate() && ch.at(1).isLowSurrogate())
            return QChar::surrogateToUcs4(ch.at(0), ch.at(1));
        return ch.at(0).unicode();
    }

    bool isLetter(qsizetype i) const { return i < count() && QChar::isLetter(firstScalar(i)); }

    bool isNameChar(qsizetype i) const
    {
        if (i >= count())
            return false;
        const char32_t c = firstScalar(i);
        return QChar::isLetter(c) || QChar::isNumber(c) || is(i, u'-') || is(i, u'_') || is(i, u':');
    }

    bool isWhitespace(qsizetype i) const
    {
        if (i >= count())
            return false;
        const char32_t c = firstScalar(i);
        return QChar::isSpace(c) || UnicodeText::isNewline(c);
    }

    QString lowered(qsizetype from, qsizetype to) const
    {
        return UnicodeText::lowercased(m_text.mid(m_bounds[from], m_bounds[to] - m_bounds[from]));
    }

private:
    const QString& m_text;
    QList<qsizetype> m_bounds;
};

class Scanner {
public:
    explicit Scanner(const QString& text) : c(text) {}

    QList<Token> run()
    {
        const qsizetype m = c.count();
        qsizetype i = 0;
        while (i < m) {
            if (!c.is(i, u'<')) {
                ++i;
                continue;
            }
            i = scanAt(i);
        }
        return tokens;
    }

private:
    Characters c;
    QList<Token> tokens;

    void emitToken(qsizetype from, qsizetype to, TokenKind kind)
    {
        if (to <= from)
            return;
        tokens.append({c.offset(from), c.offset(to) - c.offset(from), kind});
    }

    qsizetype find(qsizetype from, const char16_t* literal) const
    {
        for (qsizetype j = from; j < c.count(); ++j) {
            if (c.matches(j, literal))
                return j;
        }
        return -1;
    }

    // Scans the markup at a "<" and returns where the main loop goes on.
    qsizetype scanAt(qsizetype p)
    {
        const qsizetype m = c.count();
        if (c.matches(p, u"<!--")) {
            const qsizetype close = find(p + 4, u"-->");
            const qsizetype end = close < 0 ? m : close + 3;
            emitToken(p, end, TokenKind::comment);
            return end;
        }
        if (c.matches(p, u"<!")) {
            const qsizetype close = find(p + 2, u">");
            const qsizetype end = close < 0 ? m : close + 1;
            emitToken(p, end, TokenKind::doctype);
            return end;
        }
        qsizetype q = p + 1;
        const bool closing = c.is(q, u'/');
        if (closing)
            ++q;
        if (!c.isLetter(q))
            return p + 1;
        emitToken(p, q, TokenKind::punctuation);
        qsizetype nameEnd = q;
        while (c.isNameChar(nameEnd))
            ++nameEnd;
        emitToken(q, nameEnd, TokenKind::tagName);
        const QString name = c.lowered(q, nameEnd);

        qsizetype k = nameEnd;
        while (k < m) {
            if (c.isWhitespace(k)) {
                ++k;
                continue;
            }
            if (c.is(k, u'>')) {
                emitToken(k, k + 1, TokenKind::punctuation);
                ++k;
                break;
            }
            if (c.is(k, u'/') && c.is(k + 1, u'>')) {
                emitToken(k, k + 2, TokenKind::punctuation);
                return k + 2;
            }
            if (c.is(k, u'/')) {
                ++k;
                continue;
            }
            if (c.isNameChar(k)) {
                const qsizetype start = k;
                while (c.isNameChar(k))
                    ++k;
                emitToken(start, k, TokenKind::attributeName);
                qsizetype look = k;
                while (c.isWhitespace(look))
                    ++look;
                if (!c.is(look, u'='))
                    continue;
                ++look;
                while (c.isWhitespace(look))
                    ++look;
                if (c.is(look, u'"') || c.is(look, u'\'')) {
                    const char16_t quote = c.at(look).at(0).unicode();
                    qsizetype close = look + 1;
                    while (close < m && !c.is(close, quote))
                        ++close;
                    const qsizetype end = close < m ? close + 1 : m;
                    emitToken(look, end, TokenKind::attributeValue);
                    k = end;
                } else {
                    const qsizetype start2 = look;
                    while (look < m && !c.isWhitespace(look) && !c.is(look, u'>'))
                        ++look;
                    emitToken(start2, look, TokenKind::attributeValue);
                    k = look;
                }
                continue;
            }
            ++k;
        }
        if (!closing && (name == u"script" || name == u"style"))
            return rawTextEnd(k, name);
        return k;
    }

    // The "<" of the element's end tag, or the end of the text.
    qsizetype rawTextEnd(qsizetype from, const QString& name) const
    {
        const qsizetype m = c.count();
        for (qsizetype j = from; j + 1 < m; ++j) {
            if (!c.is(j, u'<') || !c.is(j + 1, u'/'))
                continue;
            qsizetype k = j + 2;
            QString seen;
            while (k < m && seen.size() < name.size()) {
                seen += c.lowered(k, k + 1);
                ++k;
            }
            if (seen == name)
                return j;
        }
        return m;
    }
};

} // namespace

QString toString(TokenKind kind)
{
    switch (kind) {
    case TokenKind::comment: return QStringLiteral("comment");
    case TokenKind::doctype: return QStringLiteral("doctype");
    case TokenKind::punctuation: return QStringLiteral("punctuation");
    case TokenKind::tagName: return QStringLiteral("tagName");
    case TokenKind::attributeName: return QStringLiteral("attributeName");
    case TokenKind::attributeValue: return QStringLiteral("attributeValue");
    }
    return {};
}

std::optional<TokenKind> tokenKindFromString(const QString& raw)
{
    for (TokenKind kind : {TokenKind::comment, TokenKind::doctype, TokenKind::punctuation, TokenKind::tagName,
                           TokenKind::attributeName, TokenKind::attributeValue}) {
        if (toString(kind) == raw)
            return kind;
    }
    return std::nullopt;
}

QList<Token> htmlTokens(const QString& text)
{
    if (text.isEmpty())
        return {};
    return Scanner(text).run();
}

} // namespace cindral::CodeHighlighter
