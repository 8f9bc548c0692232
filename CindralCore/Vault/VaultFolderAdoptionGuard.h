#pragma once

#include <QFuture>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace cindral {

// Checks a folder before it becomes a vault: is it a well-known personal or
// system folder, and does a bounded count of its contents show that it holds
// notes rather than thousands of other files? Lists folders only; never
// opens, writes or downloads a file.
namespace VaultFolderAdoptionGuard {

enum class SpecialFolder {
    home, desktop, documents, downloads, iCloudDriveRoot, oneDriveRoot, volumeRoot, library, pictures, music, movies,
};
QList<SpecialFolder> allCases();
QString rawValue(SpecialFolder folder);
std::optional<SpecialFolder> specialFolderFromRawValue(const QString& raw);
QString looksLikePhrase(SpecialFolder folder);

struct Thresholds {
    qint64 maxFiles = 5000;
    qint64 maxFolders = 500;
    double timeout = 2.0; // seconds
    static Thresholds standard() { return {}; }
    bool operator==(const Thresholds&) const = default;
};

struct PreScan {
    qint64 fileCount = 0;
    qint64 folderCount = 0;
    qint64 markdownCount = 0;
    bool stoppedEarly = false;
    bool timedOut = false;
    qint64 unreadableFolderCount = 0;

    // Markdown files are strictly more than half of the files counted.
    bool notesAreMajority() const { return fileCount > 0 && fileCount < 2 * markdownCount; }
    bool isLowerBound() const { return stoppedEarly || timedOut || unreadableFolderCount > 0; }
    bool operator==(const PreScan&) const = default;
};

struct Reason {
    enum class Kind { specialFolder, tooManyNonNoteFiles, scanTimedOut };
    Kind kind = Kind::specialFolder;
    std::optional<SpecialFolder> folder; // for specialFolder
    bool operator==(const Reason&) const = default;
};

struct Assessment {
    QString folderURL;
    std::optional<SpecialFolder> specialFolder;
    PreScan scan;
    std::optional<Reason> reason;

    bool requiresConfirmation() const { return reason.has_value(); }
    QString folderName() const;
    bool operator==(const Assessment&) const = default;
};

inline const QString suggestedSubfolderName = QStringLiteral("Tarvel Notes");

using Deadline = std::chrono::steady_clock::time_point;
using DatalessTest = std::function<bool(const QString& path)>;

// Whether the path names the root of a lettered drive ("/C:" or "C:/").
bool isDriveRoot(const QString& path);
std::optional<SpecialFolder> specialFolder(const QString& folder, const QString& home);
std::optional<Reason> reason(std::optional<SpecialFolder> specialFolder, const PreScan& scan);

// Counts files, folders and Markdown files depth first, stopping past the
// limits, at the deadline or when told to; checks every 64 entries.
PreScan preScan(const QString& root, const Thresholds& thresholds, std::optional<Deadline> deadline,
                const std::function<bool()>& isCancelled, const DatalessTest& isDataless,
                const std::function<void(const PreScan&)>& onProgress);

// Runs the scan and a timer on two threads of their own; the result arrives
// once, at the latest about `timeout` + 0.25 s later, even when a listing
// blocks. The caller's thread is never blocked.
QFuture<Assessment> assess(const QString& folder, const QString& home, const Thresholds& thresholds,
                           const DatalessTest& isDataless);

} // namespace VaultFolderAdoptionGuard

} // namespace cindral
