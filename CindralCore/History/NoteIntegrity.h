#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Findings over a vault's notes that deserve the user's attention: broken
// wiki links, stale notes, near duplicates and cold open loops. Pure
// functions of the notes handed in; nothing here reads a file.
namespace cindral::NoteIntegrity {

enum class IssueKind { brokenWikiLink, staleNote, nearDuplicate, coldOpenLoop, contradiction };
const QList<IssueKind>& allIssueKinds();
QString rawValue(IssueKind kind);
std::optional<IssueKind> issueKindFromRawValue(const QString& raw);

struct Note {
    QString id;
    QString title;
    QString text; // the line-stable analysis text
    QDateTime modifiedAt;

    // Stores the line-stable corpus of `rawText` as the text.
    static Note make(const QString& id, const QString& title, const QString& rawText, const QDateTime& modifiedAt);
    bool operator==(const Note&) const = default;
};

struct Issue {
    IssueKind kind = IssueKind::brokenWikiLink;
    QString noteID;
    QString title;
    QString detail;
    std::optional<QString> relatedNoteID;
    std::optional<QString> evidenceLine;
    std::optional<QString> relatedEvidenceLine;
    std::optional<QString> referencedName;
    std::optional<QString> suggestedReplacementTitle;
    QString fingerprint;

    const QString& id() const { return fingerprint; }
    bool operator==(const Issue&) const = default;
};

inline constexpr double defaultStaleInterval = 15'724'800;   // 182 days
inline constexpr double defaultColdLoopInterval = 3'024'000; // 35 days

using Cancelled = std::function<bool()>;
using TitleMap = QHash<QString, QString>;

QString titleKey(const QString& text);
QSet<QString> aliasKeys(const QList<Note>& notes);
bool hasDatesOrDecisions(const QString& text);
QList<Issue> brokenWikiLinkIssues(const Note& note, const QList<Note>& notes,
                                  const std::optional<QSet<QString>>& aliasKeys = std::nullopt,
                                  const std::optional<TitleMap>& titlesByKey = std::nullopt);
std::optional<QString> suggestedTitle(const QString& linkName, const TitleMap& titlesByKey);
std::optional<Issue> staleNoteIssue(const Note& note, const QDateTime& now, double staleInterval);
std::optional<Issue> coldOpenLoopIssue(const Note& note, const QDateTime& now, double coldLoopInterval);
std::optional<QString> trimmedLine(const QString& text, int lineNumber);

// --- near duplicates

// Order of Unicode scalar values of the composed forms.
bool scalarOrderLess(const QString& a, const QString& b);

// Every note's word 3-shingles and the indexes that pick at most 64
// candidates per note, built once per vault scan.
struct NearDuplicateContext {
    QHash<QString, Note> notesByID;
    QHash<QString, QSet<QString>> shinglesByID;
    QHash<QString, QStringList> signatureByID;
    QHash<QString, QStringList> idsByTitleKey;
    QHash<QString, QStringList> idsBySignatureShingle;

    explicit NearDuplicateContext(const QList<Note>& notes, const Cancelled& cancelled = {});
};

QSet<QString> shingles(const QString& text);
double jaccardSimilarity(const QSet<QString>& a, const QSet<QString>& b);
QSet<QString> nearDuplicateCandidates(const Note& note, const NearDuplicateContext& context);
QList<Issue> nearDuplicateIssues(const Note& note, const QList<Note>& notes, const NearDuplicateContext* context = nullptr);

// --- running the detectors

QList<Issue> issues(const Note& note, const QList<Note>& notes, const QDateTime& now, double staleInterval,
                    double coldLoopInterval, const NearDuplicateContext* context = nullptr,
                    const std::optional<QSet<QString>>& aliasKeys = std::nullopt,
                    const std::optional<TitleMap>& titlesByKey = std::nullopt);
// The issues of every note, each near-duplicate pair once; empty when cancelled.
QList<Issue> scanVault(const QList<Note>& notes, const QDateTime& now, double staleInterval, double coldLoopInterval,
                       const std::function<void(int done, int total)>& progress = {}, const Cancelled& cancelled = {});

} // namespace cindral::NoteIntegrity
