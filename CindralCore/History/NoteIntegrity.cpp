#include "History/NoteIntegrity.h"

#include "Intelligence/IntelligenceCorpus.h"
#include "Markdown/MarkdownLines.h"
#include "Notes/FrontmatterParser.h"
#include "Platform/IcuRegex.h"
#include "Platform/UnicodeText.h"
#include "Today/OpenLoopDetector.h"
#include "Vault/WikiLinkParser.h"

#include <cmath>

namespace cindral::NoteIntegrity {

namespace {

double ageSeconds(const Note& note, const QDateTime& now)
{
    return static_cast<double>(note.modifiedAt.msecsTo(now)) / 1000.0;
}

qint64 rounded(double value)
{
    return static_cast<qint64>(std::llround(value)); // halves away from zero
}

TitleMap titleMapOf(const QList<Note>& notes)
{
    TitleMap map;
    for (const Note& n : notes)
        map.insert(titleKey(n.title), n.title);
    return map;
}

} // namespace

const QList<IssueKind>& allIssueKinds()
{
    static const QList<IssueKind> kinds = {IssueKind::brokenWikiLink, IssueKind::staleNote, IssueKind::nearDuplicate,
                                           IssueKind::coldOpenLoop, IssueKind::contradiction};
    return kinds;
}

QString rawValue(IssueKind kind)
{
    switch (kind) {
    case IssueKind::brokenWikiLink: return QStringLiteral("brokenWikiLink");
    case IssueKind::staleNote: return QStringLiteral("staleNote");
    case IssueKind::nearDuplicate: return QStringLiteral("nearDuplicate");
    case IssueKind::coldOpenLoop: return QStringLiteral("coldOpenLoop");
    case IssueKind::contradiction: return QStringLiteral("contradiction");
    }
    return {};
}

std::optional<IssueKind> issueKindFromRawValue(const QString& raw)
{
    for (IssueKind kind : allIssueKinds()) {
        if (rawValue(kind) == raw)
            return kind;
    }
    return std::nullopt;
}

Note Note::make(const QString& id, const QString& title, const QString& rawText, const QDateTime& modifiedAt)
{
    return Note{id, title, IntelligenceCorpus::lineStable(rawText), modifiedAt};
}

QString titleKey(const QString& text)
{
    static const auto nonWord = IcuRegex::compile(QStringLiteral("[^a-z0-9 ]"));
    static const auto spaces = IcuRegex::compile(QStringLiteral("\\s+"));
    QString key = UnicodeText::lowercased(text);
    key = nonWord->replaceAll(key, QStringLiteral(" "));
    key = spaces->replaceAll(key, QStringLiteral(" "));
    qsizetype begin = 0;
    qsizetype end = key.size();
    while (begin < end && key[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && key[end - 1] == QLatin1Char(' '))
        --end;
    return key.mid(begin, end - begin);
}

QSet<QString> aliasKeys(const QList<Note>& notes)
{
    QSet<QString> keys;
    for (const Note& n : notes) {
        for (const QString& alias : FrontmatterParser::aliases(n.text))
            keys.insert(titleKey(alias));
    }
    return keys;
}

bool hasDatesOrDecisions(const QString& text)
{
    static const auto words = IcuRegex::compile(
        QStringLiteral("\\b(decision|decided|deadline|due|launch|milestone|owner|budget|contract|renew|expir)"));
    static const auto year = IcuRegex::compile(QStringLiteral("\\b(19|20)\\d{2}\\b"));
    static const auto dayMonth = IcuRegex::compile(QStringLiteral("\\b\\d{1,2}/\\d{1,2}(/\\d{2,4})?\\b"));
    static const auto money = IcuRegex::compile(QStringLiteral("[$£€]\\s?\\d"));
    return words->contains(UnicodeText::lowercased(text)) || year->contains(text) || dayMonth->contains(text)
        || money->contains(text);
}

std::optional<QString> suggestedTitle(const QString& linkName, const TitleMap& titlesByKey)
{
    const QString key = titleKey(linkName);
    if (key.size() < 4)
        return std::nullopt;
    // Iterate keys in sorted order so that ties resolve the same way every time.
    QStringList candidates = titlesByKey.keys();
    std::sort(candidates.begin(), candidates.end());
    std::optional<QString> best;
    qsizetype bestDifference = 0;
    for (const QString& candidate : candidates) {
        if (candidate == key || candidate.isEmpty() || !(candidate.contains(key) || key.contains(candidate)))
            continue;
        const qsizetype difference = std::abs(candidate.size() - key.size());
        const bool acceptable = key.size() <= 11 ? difference <= 6 : difference <= key.size() / 2;
        if (acceptable && (!best || difference < bestDifference)) {
            best = titlesByKey.value(candidate);
            bestDifference = difference;
        }
    }
    return best;
}

QList<Issue> brokenWikiLinkIssues(const Note& note, const QList<Note>& notes, const std::optional<QSet<QString>>& givenAliasKeys,
                                  const std::optional<TitleMap>& givenTitles)
{
    QList<Issue> result;
    const QStringList names = WikiLinkParser::referencedNoteNames(note.text);
    if (names.isEmpty())
        return result;
    TitleMap titles = givenTitles ? *givenTitles : titleMapOf(notes);
    titles.insert(titleKey(note.title), note.title);
    const QStringList lines = MarkdownLines::split(note.text);
    const QSet<QString> aliases = givenAliasKeys ? *givenAliasKeys : aliasKeys(notes);

    for (const QString& name : names) {
        const QString resolution = WikiLinkParser::resolutionName(name);
        const QString key = titleKey(resolution);
        if (titles.contains(key) || aliases.contains(key))
            continue;
        const QString needle = QStringLiteral("[[") + name;
        std::optional<QString> evidence;
        for (const QString& line : lines) {
            if (line.contains(needle, Qt::CaseInsensitive)) {
                evidence = UnicodeText::trimmedWhitespace(line);
                break;
            }
        }
        const auto suggestion = suggestedTitle(resolution, titles);
        Issue issue;
        issue.kind = IssueKind::brokenWikiLink;
        issue.noteID = note.id;
        issue.title = QStringLiteral("Broken link to \u201C") + name + QStringLiteral("\u201D");
        issue.detail = suggestion
            ? QStringLiteral("This note links to [[") + name + QStringLiteral("]], which doesn't exist \u2014 but \u201C")
                + *suggestion + QStringLiteral("\u201D does. Did you mean that one?")
            : QStringLiteral("This note links to [[") + name
                + QStringLiteral("]], but no note with that name exists in your vault.");
        issue.evidenceLine = evidence;
        issue.referencedName = name;
        issue.suggestedReplacementTitle = suggestion;
        issue.fingerprint = QStringLiteral("brokenWikiLink|") + note.id + QLatin1Char('|') + titleKey(name);
        result.append(issue);
    }
    return result;
}

std::optional<Issue> staleNoteIssue(const Note& note, const QDateTime& now, double staleInterval)
{
    const double age = ageSeconds(note, now);
    if (age < staleInterval || !hasDatesOrDecisions(note.text))
        return std::nullopt;
    Issue issue;
    issue.kind = IssueKind::staleNote;
    issue.noteID = note.id;
    issue.title = QStringLiteral("\u201C") + note.title + QStringLiteral("\u201D may be out of date");
    issue.detail = QStringLiteral("This note has dates or decisions and hasn't been touched in about %1 months. Worth a quick review.")
                       .arg(rounded(age / 2'592'000.0));
    issue.fingerprint = QStringLiteral("staleNote|") + note.id + QLatin1Char('|')
        + note.modifiedAt.toUTC().date().toString(QStringLiteral("yyyy-MM-dd"));
    return issue;
}

std::optional<Issue> coldOpenLoopIssue(const Note& note, const QDateTime& now, double coldLoopInterval)
{
    const double age = ageSeconds(note, now);
    if (age < coldLoopInterval)
        return std::nullopt;
    const QList<OpenLoopMatch> matches = OpenLoopDetector::matches(note.text);
    if (matches.isEmpty())
        return std::nullopt;
    const OpenLoopMatch& first = matches.first();
    Issue issue;
    issue.kind = IssueKind::coldOpenLoop;
    issue.noteID = note.id;
    issue.title = QStringLiteral("Unfinished item in \u201C") + note.title + QStringLiteral("\u201D");
    issue.detail = QStringLiteral("This note still has an open loop (\u201C") + first.trigger
        + QStringLiteral("\u201D) and hasn't been touched in %1 days.").arg(rounded(age / 86'400.0));
    issue.evidenceLine = trimmedLine(note.text, first.lineNumber);
    issue.fingerprint = QStringLiteral("coldOpenLoop|") + note.id + QLatin1Char('|') + QString::number(first.lineNumber);
    return issue;
}

std::optional<QString> trimmedLine(const QString& text, int lineNumber)
{
    const QStringList lines = MarkdownLines::split(text);
    if (lineNumber < 1 || lineNumber > lines.size())
        return std::nullopt;
    const QString trimmed = UnicodeText::trimmedWhitespace(lines[lineNumber - 1]);
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

// ------------------------------------------------------------ running

QList<Issue> issues(const Note& note, const QList<Note>& notes, const QDateTime& now, double staleInterval,
                    double coldLoopInterval, const NearDuplicateContext* context,
                    const std::optional<QSet<QString>>& givenAliasKeys, const std::optional<TitleMap>& titlesByKey)
{
    QList<Issue> result = brokenWikiLinkIssues(note, notes, givenAliasKeys, titlesByKey);
    result.append(nearDuplicateIssues(note, notes, context));
    if (auto stale = staleNoteIssue(note, now, staleInterval))
        result.append(*stale);
    if (auto cold = coldOpenLoopIssue(note, now, coldLoopInterval))
        result.append(*cold);
    return result;
}

QList<Issue> scanVault(const QList<Note>& notes, const QDateTime& now, double staleInterval, double coldLoopInterval,
                       const std::function<void(int, int)>& progress, const Cancelled& cancelled)
{
    const auto isCancelled = [&] { return cancelled && cancelled(); };
    if (isCancelled())
        return {};
    const NearDuplicateContext context(notes, cancelled);
    const QSet<QString> aliases = aliasKeys(notes);
    const TitleMap titles = titleMapOf(notes);
    QSet<QString> seenPairs;
    QList<Issue> result;
    for (qsizetype i = 0; i < notes.size(); ++i) {
        if (isCancelled())
            return {};
        for (const Issue& issue : issues(notes[i], notes, now, staleInterval, coldLoopInterval, &context, aliases, titles)) {
            if (issue.kind == IssueKind::nearDuplicate && issue.relatedNoteID) {
                QString a = issue.noteID;
                QString b = *issue.relatedNoteID;
                if (scalarOrderLess(b, a))
                    std::swap(a, b);
                const QString pair = a + QStringLiteral("||") + b;
                if (seenPairs.contains(pair))
                    continue;
                seenPairs.insert(pair);
            }
            result.append(issue);
        }
        if (progress)
            progress(static_cast<int>(i + 1), static_cast<int>(notes.size()));
    }
    return result;
}

} // namespace cindral::NoteIntegrity
