#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace cindral::SyncConflictArtifacts {

// Recognises the conflict copies that file-sync services leave beside a note,
// purely by vault-relative paths; no file is opened.

enum class Service { dropbox, nextcloud, syncthing, googleDrive, oneDrive };
QString toString(Service service);
std::optional<Service> serviceFromString(const QString& raw);
QString label(Service service);

enum class Confidence { filenameConvention, possibleDuplicate };
QString toString(Confidence confidence);

struct Match {
    QString artifactRelativePath;
    QString originalRelativePath;
    Service service = Service::dropbox;
    bool operator==(const Match&) const = default;
};

struct RecoveryCandidate {
    struct UnpairedKnownArtifact {
        QString expectedOriginalRelativePath;
        bool operator==(const UnpairedKnownArtifact&) const = default;
    };
    struct NonTextArtifact {
        std::optional<QString> suggestedOriginalRelativePath;
        bool operator==(const NonTextArtifact&) const = default;
    };
    struct PossibleDuplicate {
        QString suggestedOriginalRelativePath;
        bool operator==(const PossibleDuplicate&) const = default;
    };
    using Kind = std::variant<UnpairedKnownArtifact, NonTextArtifact, PossibleDuplicate>;

    QString artifactRelativePath;
    Service service = Service::dropbox;
    Confidence confidence = Confidence::filenameConvention;
    Kind kind;
    bool operator==(const RecoveryCandidate&) const = default;
};

struct ScanResult {
    QList<Match> confirmedTextConflicts;
    QList<RecoveryCandidate> recoveryCandidates;
    bool operator==(const ScanResult&) const = default;
};

// A conflict copy of a text note ("md", "markdown", "txt"), or nothing.
std::optional<Match> classify(const QString& relativePath);
// Text conflict copies whose original is among the paths, by copy path.
QList<Match> scan(const QStringList& relativePaths);
// Confirmed text conflicts and every other recognised copy as a candidate.
ScanResult scanAll(const QStringList& relativePaths);
// Files whose name extends exactly one other file's name in the same folder.
QList<RecoveryCandidate> possibleDuplicateCandidates(const QStringList& relativePaths, Service service);

} // namespace cindral::SyncConflictArtifacts
