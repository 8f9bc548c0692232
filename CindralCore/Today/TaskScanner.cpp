#include "Today/TaskScanner.h"

#include "Markdown/MarkdownLines.h"
#include "Platform/IcuRegex.h"
#include "Platform/UnicodeText.h"

#include <unicode/uchar.h>

#include <array>
#include <memory>

namespace cindral::TaskScanner {

namespace {

enum class Status { Open, Done, Cancelled, Deferred };

struct ParsedTaskMarker {
    Status status = Status::Open;
    QString body;
};

std::optional<Status> statusForMarker(QChar c)
{
    switch (c.unicode()) {
    case u' ':
        return Status::Open;
    case u'x':
    case u'X':
        return Status::Done;
    case u'-':
        return Status::Cancelled;
    case u'>':
        return Status::Deferred;
    default:
        return std::nullopt;
    }
}

char32_t scalarAt(const QString& s, qsizetype i, qsizetype* length)
{
    const QChar c = s.at(i);
    if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
        *length = 2;
        return QChar::surrogateToUcs4(c, s.at(i + 1));
    }
    *length = 1;
    return c.unicode();
}

bool isNumber(char32_t c)
{
    return u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

// Blanks, then "-", "*", "+" or an ordinal of 1 to 6 numbers with "." or ")",
// then one or more U+0020, then "[c]" with a known status character.
std::optional<ParsedTaskMarker> parsedTaskMarker(const QString& line)
{
    const qsizetype n = line.size();
    qsizetype i = 0;
    qsizetype len = 1;
    while (i < n && UnicodeText::isWhitespace(scalarAt(line, i, &len)))
        i += len;
    if (i >= n)
        return std::nullopt;

    const QChar first = line.at(i);
    if (first == u'-' || first == u'*' || first == u'+') {
        ++i;
    } else {
        int digits = 0;
        while (i < n && digits < 7) {
            const char32_t c = scalarAt(line, i, &len);
            if (!isNumber(c))
                break;
            ++digits;
            i += len;
        }
        if (digits == 0 || digits > 6 || i >= n || (line.at(i) != u'.' && line.at(i) != u')'))
            return std::nullopt;
        ++i;
    }

    if (i >= n || line.at(i) != u' ')
        return std::nullopt;
    while (i < n && line.at(i) == u' ')
        ++i;

    if (i + 2 >= n || line.at(i) != u'[' || line.at(i + 2) != u']')
        return std::nullopt;
    const std::optional<Status> status = statusForMarker(line.at(i + 1));
    if (!status)
        return std::nullopt;
    return ParsedTaskMarker{*status, line.mid(i + 3)};
}

const std::array<std::shared_ptr<const IcuRegex>, 3>& dueMarkPatterns()
{
    static const std::array<std::shared_ptr<const IcuRegex>, 3> patterns{
        IcuRegex::compile(QStringLiteral("📅 *(\\d{4}-\\d{2}-\\d{2})")),
        IcuRegex::compile(QStringLiteral("\\[due:: *(\\d{4}-\\d{2}-\\d{2})\\]")),
        IcuRegex::compile(QStringLiteral("@due\\((\\d{4}-\\d{2}-\\d{2})\\)")),
    };
    return patterns;
}

std::optional<RegexMatch> firstDueMark(const QString& text)
{
    for (const auto& pattern : dueMarkPatterns()) {
        if (!pattern)
            continue;
        if (std::optional<RegexMatch> match = pattern->firstMatch(text))
            return match;
    }
    return std::nullopt;
}

bool opensOrClosesFence(const QString& trimmed)
{
    return trimmed.startsWith(QLatin1String("```")) || trimmed.startsWith(QLatin1String("~~~"));
}

} // namespace

QList<VaultTaskItem> tasks(const QString& text)
{
    return tasks(MarkdownLines::split(text));
}

QList<VaultTaskItem> tasks(const QStringList& lines)
{
    QList<VaultTaskItem> items;
    bool inFence = false;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString trimmed = UnicodeText::trimmedWhitespace(lines[index]);
        // Either fence kind closes the other: the scan only flips a flag.
        if (opensOrClosesFence(trimmed)) {
            inFence = !inFence;
            continue;
        }
        if (inFence)
            continue;

        const std::optional<ParsedTaskMarker> marker = parsedTaskMarker(trimmed);
        if (!marker || marker->status == Status::Cancelled || marker->status == Status::Deferred)
            continue;

        QString body = marker->body;
        std::optional<QString> due;
        if (const std::optional<RegexMatch> match = firstDueMark(body)) {
            due = match->captured(body, 1);
            body.remove(match->location(), match->length());
        }
        body = UnicodeText::trimmedWhitespace(body);
        if (body.isEmpty())
            continue;
        items.append(VaultTaskItem{static_cast<int>(index), body, marker->status == Status::Done, due});
    }
    return items;
}

std::optional<QString> explicitDueDate(const QString& text)
{
    if (const std::optional<RegexMatch> match = firstDueMark(text))
        return match->captured(text, 1);
    return std::nullopt;
}

} // namespace cindral::TaskScanner
