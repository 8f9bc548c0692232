#include "Markdown/MarkdownSyntaxScan.h"

#include <unicode/uchar.h>

namespace cindral::MarkdownSyntaxScan {

namespace {

// Finds the first index at or after a position whose unit satisfies `stop`,
// remembering it: positions asked for only grow, so every unit is looked at
// once per scan.
template <typename Stop>
class NextStop {
public:
    NextStop(const QString& text, Stop stop) : m_text(text), m_stop(stop) {}

    qsizetype from(qsizetype position)
    {
        if (m_found < position) {
            m_found = position;
            while (m_found < m_text.size() && !m_stop(m_text[m_found]))
                ++m_found;
        }
        return m_found;
    }

private:
    const QString& m_text;
    Stop m_stop;
    qsizetype m_found = -1;
};

bool isWhiteSpace(QChar c)
{
    return u_isUWhiteSpace(c.unicode());
}

} // namespace

QList<Match> wikiLinks(const QString& text)
{
    QList<Match> matches;
    const qsizetype n = text.size();
    NextStop next(text, [](QChar c) { return c == QLatin1Char(']') || c == QLatin1Char('\n'); });
    qsizetype s = 0;
    while (s + 1 < n) {
        qsizetype content = -1;
        if (text[s] == QLatin1Char('!') && s + 2 < n && text[s + 1] == QLatin1Char('[') && text[s + 2] == QLatin1Char('['))
            content = s + 3;
        else if (text[s] == QLatin1Char('[') && text[s + 1] == QLatin1Char('['))
            content = s + 2;
        if (content >= 0 && content < n) {
            const qsizetype p = next.from(content);
            if (p > content && p + 1 < n && text[p] == QLatin1Char(']') && text[p + 1] == QLatin1Char(']')) {
                matches.append(Match{{s, p + 2 - s}, {content, p - content}});
                s = p + 2;
                continue;
            }
        }
        ++s;
    }
    return matches;
}

QList<Match> footnoteReferences(const QString& text)
{
    QList<Match> matches;
    const qsizetype n = text.size();
    NextStop next(text, [](QChar c) { return c == QLatin1Char(']') || isWhiteSpace(c); });
    qsizetype s = 0;
    while (s + 2 < n) {
        if (text[s] == QLatin1Char('[') && text[s + 1] == QLatin1Char('^')) {
            const qsizetype content = s + 2;
            const qsizetype p = next.from(content);
            if (p > content && p < n && text[p] == QLatin1Char(']')) {
                matches.append(Match{{s, p + 1 - s}, {content, p - content}});
                s = p + 1;
                continue;
            }
        }
        ++s;
    }
    return matches;
}

QList<Match> bracketMath(const QString& text)
{
    QList<Match> matches;
    qsizetype from = 0;
    while (true) {
        const qsizetype s = text.indexOf(QLatin1String("\\["), from);
        if (s < 0)
            break;
        // Without a closer after this opener no later opener has one either.
        const qsizetype e = text.indexOf(QLatin1String("\\]"), s + 2);
        if (e < 0)
            break;
        matches.append(Match{{s, e + 2 - s}, {s + 2, e - s - 2}});
        from = e + 2;
    }
    return matches;
}

QList<Match> parenthesisMath(const QString& text)
{
    QList<Match> matches;
    qsizetype from = 0;
    while (true) {
        const qsizetype s = text.indexOf(QLatin1String("\\("), from);
        if (s < 0)
            break;
        const qsizetype e = text.indexOf(QLatin1String("\\)"), s + 2);
        if (e < 0)
            break;
        const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), s + 2);
        if (lineEnd >= 0 && lineEnd < e) {
            // No opener before this line end can close on its line.
            from = lineEnd + 1;
            continue;
        }
        matches.append(Match{{s, e + 2 - s}, {s + 2, e - s - 2}});
        from = e + 2;
    }
    return matches;
}

} // namespace cindral::MarkdownSyntaxScan
