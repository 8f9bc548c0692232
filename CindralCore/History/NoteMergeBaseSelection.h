#pragma once

#include "History/NoteHistorySnapshot.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace cindral {
class NoteHistoryStore;
}

namespace cindral::NoteMergeBaseSelection {

// Finds the common ancestor of two versions of a note in its history: the
// newest snapshot proven by the recorded fingerprint chain, or by its last
// change being visible in both versions.
enum class Method { parentChain, diffContainment, none };
QString toString(Method method);
std::optional<Method> methodFromString(const QString& raw);

struct Result {
    std::optional<QString> base;
    std::optional<QString> snapshotID;
    Method method = Method::none;
    static Result none() { return {}; }
    bool operator==(const Result&) const = default;
};

inline constexpr int defaultCandidateLimit = 24;

using ContentProvider = std::function<std::optional<QString>(const NoteHistorySnapshot&)>;

// `timeline` is newest first, as the history store returns it.
Result select(const QString& ours, const QString& theirs, const QList<NoteHistorySnapshot>& timeline, int candidateLimit,
              const ContentProvider& content);

// Runs the selection over one note's stored history.
Result mergeBase(const NoteHistoryStore& store, const QString& relativePath, const QString& ours, const QString& theirs,
                 int candidateLimit = defaultCandidateLimit);

} // namespace cindral::NoteMergeBaseSelection
