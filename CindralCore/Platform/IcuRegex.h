#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace cindral {

// One match: the range of the whole match and of each capture group, in
// UTF-16 code units of the searched text. A group that did not take part
// has location -1.
struct RegexMatch {
    struct Range {
        qsizetype location = -1;
        qsizetype length = 0;
        bool isValid() const { return location >= 0; }
        qsizetype end() const { return location + length; }
        bool operator==(const Range&) const = default;
    };
    QList<Range> groups; // groups[0] is the whole match

    qsizetype location(int group = 0) const { return groups.value(group).location; }
    qsizetype length(int group = 0) const { return groups.value(group).length; }
    qsizetype end(int group = 0) const { return groups.value(group).end(); }
    bool hasGroup(int group) const { return group < groups.size() && groups[group].isValid(); }
    // The captured text of a group, or an empty string when it did not take part.
    QString captured(const QString& text, int group = 0) const;
};

// A compiled ICU regular expression over UTF-16 text. Patterns quoted in ICU
// syntax behave exactly as ICU's do. A compiled object is immutable and may be
// shared between threads: every search holds a matcher of its own (kept for
// later searches once it is done).
class IcuRegex {
public:
    enum Option {
        NoOptions = 0,
        CaseInsensitive = 1 << 0,
        MultiLine = 1 << 1,      // ^ and $ at line boundaries
        DotMatchesAll = 1 << 2,  // . matches line terminators
        Comments = 1 << 3,       // free-spacing pattern
        UnixLines = 1 << 4,      // only \n is a line terminator for . ^ $
        UnicodeWordBoundaries = 1 << 5,
    };

    ~IcuRegex();
    IcuRegex(const IcuRegex&) = delete;
    IcuRegex& operator=(const IcuRegex&) = delete;

    // Compiles a pattern; nullptr when the pattern is not valid ICU syntax.
    static std::shared_ptr<const IcuRegex> compile(const QString& pattern, int options = NoOptions);

    const QString& pattern() const { return m_pattern; }
    int captureGroupCount() const;

    // First match at or after `from`.
    std::optional<RegexMatch> firstMatch(const QString& text, qsizetype from = 0) const;
    // Every match in text order, searching the whole text.
    QList<RegexMatch> allMatches(const QString& text) const;
    // True when some part of the text matches.
    bool contains(const QString& text) const;
    // True when the whole text matches.
    bool matchesEntirely(const QString& text) const;
    // Whole-text match with its groups, or absent.
    std::optional<RegexMatch> entireMatch(const QString& text) const;
    // Replaces every match; the template uses "$1", "$2" and "\$" as ICU's does.
    QString replaceAll(const QString& text, const QString& replacementTemplate) const;
    // Replaces only the first match.
    QString replaceFirst(const QString& text, const QString& replacementTemplate) const;
    // Escapes a literal text for use inside a pattern.
    static QString escapedPattern(const QString& literal);
    // Escapes a literal text for use inside a replacement template.
    static QString escapedTemplate(const QString& literal);

private:
    struct Impl;
    explicit IcuRegex(std::unique_ptr<Impl> impl, QString pattern);
    std::unique_ptr<Impl> m_impl;
    QString m_pattern;
};

} // namespace cindral
