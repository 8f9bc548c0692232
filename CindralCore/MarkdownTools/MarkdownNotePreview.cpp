#include "MarkdownTools/MarkdownNotePreview.h"

#include "Markdown/MarkdownWritingStatistics.h"
#include "Notes/FrontmatterParser.h"
#include "Platform/UnicodeText.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <memory>

namespace cindral::MarkdownNotePreview {

namespace {

struct Source {
    QString text;
    bool wasCut = false;
};

// The first `limit` grapheme clusters. The break iterator walks forward from
// the start, so a long note is read no further than one cluster past the cut.
Source leadingCharacters(const QString& markdown, qsizetype limit)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !it) {
        const QString prefix = UnicodeText::prefixGraphemes(markdown, limit);
        return {prefix, prefix.size() < markdown.size()};
    }
    const icu::UnicodeString alias(false, reinterpret_cast<const char16_t*>(markdown.utf16()),
                                   static_cast<int32_t>(markdown.size()));
    it->setText(alias);
    qsizetype count = 0;
    int32_t end = it->first();
    while (count < limit) {
        const int32_t next = it->next();
        if (next == icu::BreakIterator::DONE)
            return {markdown, false};
        end = next;
        ++count;
    }
    return {markdown.left(end), end < markdown.size()};
}

QString collapsedWhitespace(const QString& text)
{
    QString out;
    out.reserve(text.size());
    bool pendingSpace = false;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t c = text.at(i).unicode();
        qsizetype width = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            width = 2;
        }
        if (UnicodeText::isWhitespaceOrNewline(c)) {
            pendingSpace = !out.isEmpty();
        } else {
            if (pendingSpace)
                out += QLatin1Char(' ');
            pendingSpace = false;
            out += QStringView(text).mid(i, width);
        }
        i += width - 1;
    }
    return out;
}

} // namespace

std::optional<QString> text(const QString& markdown, qsizetype maxCharacters)
{
    if (maxCharacters <= 0)
        return std::nullopt;

    Source source = leadingCharacters(markdown, sourceCharacterLimit);
    source.text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    source.text.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    // A frontmatter block cut off by the limit must not show as text.
    if (source.wasCut) {
        const QString firstLine = source.text.left(source.text.indexOf(QLatin1Char('\n')));
        if (UnicodeText::trimmedWhitespace(firstLine) == QLatin1String("---")
            && FrontmatterParser::frontmatterLineCount(source.text) == 0)
            return std::nullopt;
    }

    const auto neverCancel = [] { return false; };
    const QString prepared = MarkdownWritingStatistics::rewritingExtendedSyntax(source.text, neverCancel);
    const std::optional<QString> plain = MarkdownWritingStatistics::plainWritingText(prepared, false, true, neverCancel);
    if (!plain)
        return std::nullopt;
    const QString collapsed = collapsedWhitespace(*plain);
    if (collapsed.isEmpty())
        return std::nullopt;
    return UnicodeText::prefixGraphemes(collapsed, maxCharacters);
}

} // namespace cindral::MarkdownNotePreview
