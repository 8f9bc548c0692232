#include "History/NoteMergeBaseSelection.h"

#include "History/NoteHistoryStore.h"
#include "History/TrustLedger.h"
#include "Markdown/MarkdownLines.h"
#include "Platform/UnicodeText.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace cindral::NoteMergeBaseSelection {

namespace {

using Profile = QHash<QString, int>;

Profile lineProfile(const QString& text)
{
    Profile profile;
    for (const QString& piece : MarkdownLines::split(text)) {
        const QString trimmed = UnicodeText::trimmedWhitespaceAndNewlines(piece);
        if (!trimmed.isEmpty())
            profile[trimmed] += 1;
    }
    return profile;
}

// True when the change from P to C is visible in S.
bool changeContained(const Profile& p, const Profile& c, const Profile& s)
{
    QSet<QString> lines;
    for (auto it = p.begin(); it != p.end(); ++it)
        lines.insert(it.key());
    for (auto it = c.begin(); it != c.end(); ++it)
        lines.insert(it.key());
    for (const QString& line : lines) {
        const int before = p.value(line);
        const int delta = c.value(line) - before;
        if (delta > 0) {
            if (s.value(line) > before)
                continue;
            bool extended = false;
            for (auto it = s.begin(); it != s.end() && !extended; ++it)
                extended = it.key() != line && it.key().startsWith(line) && it.value() > p.value(it.key());
            if (!extended)
                return false;
        } else if (delta < 0 && !(s.value(line) < before)) {
            return false;
        }
    }
    return true;
}

QSet<QString> ancestors(const QString& fingerprint, const QHash<QString, QSet<QString>>& parents)
{
    QSet<QString> found;
    QList<QString> work(parents.value(fingerprint).begin(), parents.value(fingerprint).end());
    while (!work.isEmpty()) {
        const QString next = work.takeLast();
        if (found.contains(next))
            continue;
        found.insert(next);
        for (const QString& parent : parents.value(next))
            work.append(parent);
    }
    return found;
}

} // namespace

QString toString(Method method)
{
    switch (method) {
    case Method::parentChain: return QStringLiteral("parentChain");
    case Method::diffContainment: return QStringLiteral("diffContainment");
    case Method::none: return QStringLiteral("none");
    }
    return {};
}

std::optional<Method> methodFromString(const QString& raw)
{
    for (Method m : {Method::parentChain, Method::diffContainment, Method::none}) {
        if (toString(m) == raw)
            return m;
    }
    return std::nullopt;
}

Result select(const QString& ours, const QString& theirs, const QList<NoteHistorySnapshot>& timeline, int candidateLimit,
              const ContentProvider& content)
{
    QHash<QString, QSet<QString>> parents;
    for (const auto& s : timeline) {
        if (s.contentHash && s.parentContentHash && *s.contentHash != *s.parentContentHash)
            parents[*s.contentHash].insert(*s.parentContentHash);
    }
    const QSet<QString> oursAncestors = ancestors(TrustLedger::sha256Hex(ours), parents);
    const QSet<QString> theirsAncestors = ancestors(TrustLedger::sha256Hex(theirs), parents);

    QList<NoteHistorySnapshot> candidates;
    for (const auto& s : timeline) {
        if (s.event != NoteHistoryEvent::externalConflict || s.hasUnrecognizedEvent())
            candidates.append(s);
    }

    QHash<QString, std::optional<QString>> cache;
    auto textOf = [&](const NoteHistorySnapshot& s) -> std::optional<QString> {
        const auto found = cache.constFind(s.id);
        if (found != cache.constEnd())
            return *found;
        const auto text = content(s);
        cache.insert(s.id, text);
        return text;
    };
    auto fingerprintOf = [&](const NoteHistorySnapshot& s) -> std::optional<QString> {
        if (s.contentHash)
            return s.contentHash;
        const auto text = textOf(s);
        return text ? std::optional<QString>(TrustLedger::sha256Hex(*text)) : std::nullopt;
    };

    const Profile oursProfile = lineProfile(ours);
    const Profile theirsProfile = lineProfile(theirs);
    const qsizetype examined = std::min<qsizetype>(candidates.size(), std::max(candidateLimit, 0));
    for (qsizetype k = 0; k < examined; ++k) {
        const NoteHistorySnapshot& candidate = candidates[k];
        const auto text = textOf(candidate);
        if (!text || *text == ours || *text == theirs)
            continue;
        const QString fingerprint = candidate.contentHash.value_or(TrustLedger::sha256Hex(*text));
        const bool inOurs = oursAncestors.contains(fingerprint);
        const bool inTheirs = theirsAncestors.contains(fingerprint);
        if (inOurs && inTheirs)
            return {*text, candidate.id, Method::parentChain};

        std::optional<QString> predecessor;
        if (candidate.parentContentHash) {
            for (const auto& other : candidates) {
                const auto otherPrint = fingerprintOf(other);
                if (!otherPrint || *otherPrint != *candidate.parentContentHash)
                    continue;
                const auto otherText = textOf(other);
                if (otherText && *otherText != *text)
                    predecessor = otherText;
                break;
            }
        }
        if (!predecessor) {
            for (qsizetype j = k + 1; j < candidates.size(); ++j) {
                const auto otherText = textOf(candidates[j]);
                if (otherText && *otherText != *text) {
                    predecessor = otherText;
                    break;
                }
            }
        }
        if (!predecessor)
            continue;
        const Profile p = lineProfile(*predecessor);
        const Profile c = lineProfile(*text);
        const bool oursOK = inOurs || changeContained(p, c, oursProfile);
        const bool theirsOK = inTheirs || changeContained(p, c, theirsProfile);
        if (oursOK && theirsOK)
            return {*text, candidate.id, Method::diffContainment};
    }
    return Result::none();
}

Result mergeBase(const NoteHistoryStore& store, const QString& relativePath, const QString& ours, const QString& theirs,
                 int candidateLimit)
{
    const NoteHistoryTimelineState state = store.timelineState(relativePath);
    QList<NoteHistorySnapshot> timeline = state.snapshots();
    std::reverse(timeline.begin(), timeline.end()); // newest first
    return select(ours, theirs, timeline, candidateLimit, [&](const NoteHistorySnapshot& s) -> std::optional<QString> {
        const auto text = store.content(s, relativePath);
        return text ? std::optional<QString>(*text) : std::nullopt;
    });
}

} // namespace cindral::NoteMergeBaseSelection
