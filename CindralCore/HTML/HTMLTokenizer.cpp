#include "HTML/HTMLTokenizer.h"

#include "HTML/HTMLEntities.h"

#include <QSet>

namespace cindral {

const HTMLAttribute* HTMLToken::attribute(const QString& lowerName) const
{
    for (const HTMLAttribute& a : attributes) {
        if (a.name == lowerName)
            return &a;
    }
    return nullptr;
}

namespace HTMLTokenizer {

namespace {

bool isSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\r' || u == u'\f';
}

bool isAsciiAlpha(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

QString asciiLower(const QString& s)
{
    QString out = s;
    for (QChar& c : out) {
        if (c.unicode() >= u'A' && c.unicode() <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    return out;
}

class Scanner {
public:
    Scanner(const QString& html, RawText mode) : s(html), n(html.size()), rawMode(mode) {}

    QList<HTMLToken> run()
    {
        qsizetype textStart = 0;
        while (pos < n) {
            if (s.at(pos) != u'<') {
                ++pos;
                continue;
            }
            const qsizetype tagStart = pos;
            HTMLToken token;
            if (!readMarkup(token)) {
                if (pos >= n) {
                    // The input ends inside this tag: the rest is text.
                    break;
                }
                // A "<" that opens nothing stays text.
                pos = tagStart + 1;
                continue;
            }
            flushText(textStart, tagStart);
            token.position = tagStart;
            token.length = pos - tagStart;
            const bool opensRawText = token.kind == HTMLToken::Kind::StartTag
                && (rawMode == RawText::browser ? isRawTextElement(token.name)
                                                : token.name == u"script" || token.name == u"style");
            const QString rawName = token.name;
            tokens.append(std::move(token));
            textStart = pos;
            if (opensRawText) {
                const qsizetype end = findRawTextEnd(rawName);
                flushText(textStart, end, rawName);
                pos = end;
                textStart = end;
            }
        }
        flushText(textStart, n);
        return tokens;
    }

private:
    const QString& s;
    const qsizetype n;
    const RawText rawMode;
    qsizetype pos = 0;
    QList<HTMLToken> tokens;

    bool startsWith(qsizetype at, QLatin1StringView literal, Qt::CaseSensitivity cs = Qt::CaseSensitive) const
    {
        return QStringView(s).mid(at).startsWith(literal, cs);
    }

    void flushText(qsizetype from, qsizetype to, const QString& rawElement = QString())
    {
        if (to <= from)
            return;
        HTMLToken t;
        t.kind = HTMLToken::Kind::Text;
        t.text = s.mid(from, to - from);
        t.rawTextElement = rawElement;
        t.position = from;
        t.length = to - from;
        tokens.append(std::move(t));
    }

    // The text up to the next ">" (exclusive); pos moves past it, or to the end.
    QString readUntilGreaterThan(qsizetype from)
    {
        const qsizetype gt = s.indexOf(u'>', from);
        const qsizetype end = gt < 0 ? n : gt;
        pos = gt < 0 ? n : gt + 1;
        return s.mid(from, end - from);
    }

    bool readMarkup(HTMLToken& token)
    {
        const qsizetype p = pos;
        if (p + 1 >= n)
            return false;
        const QChar next = s.at(p + 1);
        if (next == u'!') {
            if (startsWith(p, QLatin1StringView("<!--"))) {
                token.kind = HTMLToken::Kind::Comment;
                const qsizetype bodyStart = p + 4;
                // "<!-->" and "<!--->" are empty comments.
                if (startsWith(bodyStart, QLatin1StringView(">"))) {
                    pos = bodyStart + 1;
                    return true;
                }
                if (startsWith(bodyStart, QLatin1StringView("->"))) {
                    pos = bodyStart + 2;
                    return true;
                }
                const qsizetype end = s.indexOf(QLatin1StringView("-->"), bodyStart);
                // "--!>" also ends a comment; it is looked for only before the first "-->".
                const qsizetype searchEnd = end < 0 ? n : end;
                qsizetype bang = QStringView(s).mid(bodyStart, searchEnd - bodyStart).indexOf(QLatin1StringView("--!>"));
                if (bang >= 0)
                    bang += bodyStart;
                if (bang >= 0 && (end < 0 || bang < end)) {
                    token.text = s.mid(bodyStart, bang - bodyStart);
                    pos = bang + 4;
                } else if (end >= 0) {
                    token.text = s.mid(bodyStart, end - bodyStart);
                    pos = end + 3;
                } else {
                    token.text = s.mid(bodyStart);
                    pos = n;
                }
                return true;
            }
            if (startsWith(p + 2, QLatin1StringView("doctype"), Qt::CaseInsensitive)) {
                token.kind = HTMLToken::Kind::Doctype;
                token.text = readUntilGreaterThan(p + 2);
                return true;
            }
            token.kind = HTMLToken::Kind::Comment; // bogus comment, CDATA included
            token.text = readUntilGreaterThan(p + 2);
            return true;
        }
        if (next == u'?') {
            token.kind = HTMLToken::Kind::Comment;
            token.text = readUntilGreaterThan(p + 1);
            return true;
        }
        if (next == u'/') {
            if (p + 2 >= n)
                return false;
            const QChar third = s.at(p + 2);
            if (third == u'>') {
                token.kind = HTMLToken::Kind::Comment; // "</>" is dropped
                pos = p + 3;
                return true;
            }
            if (!isAsciiAlpha(third)) {
                token.kind = HTMLToken::Kind::Comment;
                token.text = readUntilGreaterThan(p + 2);
                return true;
            }
            token.kind = HTMLToken::Kind::EndTag;
            pos = p + 2;
            return readTag(token);
        }
        if (!isAsciiAlpha(next))
            return false;
        token.kind = HTMLToken::Kind::StartTag;
        pos = p + 1;
        return readTag(token);
    }

    // Reads a tag name and its attributes; false when the input ends inside the tag.
    // The input ends inside the tag: browsers drop it, the caller keeps it as text.
    bool unfinished()
    {
        pos = n;
        return false;
    }

    bool readTag(HTMLToken& token)
    {
        const qsizetype nameStart = pos;
        while (pos < n && !isSpace(s.at(pos)) && s.at(pos) != u'/' && s.at(pos) != u'>')
            ++pos;
        token.name = asciiLower(s.mid(nameStart, pos - nameStart));
        while (true) {
            while (pos < n && isSpace(s.at(pos)))
                ++pos;
            if (pos >= n)
                return unfinished();
            const QChar c = s.at(pos);
            if (c == u'>') {
                ++pos;
                return true;
            }
            if (c == u'/') {
                ++pos;
                if (pos < n && s.at(pos) == u'>') {
                    token.selfClosing = true;
                    ++pos;
                    return true;
                }
                continue;
            }
            HTMLAttribute attribute;
            const qsizetype attrStart = pos;
            ++pos; // the first character may be "="
            while (pos < n && !isSpace(s.at(pos)) && s.at(pos) != u'/' && s.at(pos) != u'>' && s.at(pos) != u'=')
                ++pos;
            attribute.name = asciiLower(s.mid(attrStart, pos - attrStart));
            qsizetype look = pos;
            while (look < n && isSpace(s.at(look)))
                ++look;
            if (look < n && s.at(look) == u'=') {
                pos = look + 1;
                while (pos < n && isSpace(s.at(pos)))
                    ++pos;
                if (pos >= n)
                    return unfinished();
                const QChar quote = s.at(pos);
                if (quote == u'"' || quote == u'\'') {
                    const qsizetype close = s.indexOf(quote, pos + 1);
                    if (close < 0)
                        return unfinished();
                    attribute.rawValue = s.mid(pos + 1, close - pos - 1);
                    pos = close + 1;
                } else if (quote != u'>') {
                    const qsizetype valueStart = pos;
                    while (pos < n && !isSpace(s.at(pos)) && s.at(pos) != u'>')
                        ++pos;
                    attribute.rawValue = s.mid(valueStart, pos - valueStart);
                }
                attribute.hasValue = true;
                attribute.value = HTMLEntities::decode(attribute.rawValue, true);
            } else {
                pos = look;
            }
            // A repeated attribute is ignored, as browsers do.
            if (token.kind == HTMLToken::Kind::StartTag && !token.attribute(attribute.name))
                token.attributes.append(std::move(attribute));
        }
    }

    qsizetype findRawTextEnd(const QString& name)
    {
        if (name == u"plaintext")
            return n;
        qsizetype from = pos;
        while (true) {
            const qsizetype at = s.indexOf(QLatin1StringView("</"), from);
            if (at < 0)
                return n;
            const qsizetype after = at + 2 + name.size();
            if (QStringView(s).mid(at + 2, name.size()).compare(name, Qt::CaseInsensitive) == 0
                && (after >= n || isSpace(s.at(after)) || s.at(after) == u'/' || s.at(after) == u'>'))
                return at;
            from = at + 2;
        }
    }
};

} // namespace

bool isRawTextElement(const QString& lowerName)
{
    static const QSet<QString> names = {"script", "style", "textarea", "title", "xmp", "iframe",
                                        "noembed", "noframes", "noscript", "plaintext"};
    return names.contains(lowerName);
}

bool isVoidElement(const QString& lowerName)
{
    static const QSet<QString> names = {"area", "base", "br", "col", "embed", "hr", "img", "input",
                                        "link", "meta", "source", "track", "wbr", "param", "keygen"};
    return names.contains(lowerName);
}

QList<HTMLToken> tokenize(const QString& html, RawText rawText)
{
    return Scanner(html, rawText).run();
}

} // namespace HTMLTokenizer

} // namespace cindral
