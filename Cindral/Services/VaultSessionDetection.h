#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// Notes folders that already exist on this computer, offered during
// onboarding so that the user can pick one instead of browsing for it.

enum class DetectedVaultKind { obsidian, markdownFolder };

struct DetectedVault {
    QString id; // Obsidian's vault id, or the scanned folder's path
    QString name;
    QString url; // the folder
    DetectedVaultKind kind = DetectedVaultKind::markdownFolder;
    bool isOpenInObsidian = false;
    std::optional<QDateTime> lastOpenedAt;
    int markdownFileCount = 0;

    // "12 Markdown files"; nothing below one.
    std::optional<QString> markdownFileCountLabel() const;
    bool operator==(const DetectedVault&) const = default;
};

// Finds Obsidian's own vault list and folders that look like notes folders
// in the usual places of the home folder, best first. Never fails: anything
// unreadable only removes suggestions. Runs on the calling thread.
struct ObsidianVaultDetector {
    enum class Distribution { direct, appStore };

    int maxDirectoriesToInspect = 900;
    int maxSuggestions = 8;
    Distribution distribution = Distribution::direct;
    QString home;

    QList<DetectedVault> detect() const;

    // Markdown files in the folder and its first subfolders, at most `limit`.
    static int countMarkdownFiles(const QString& folder, int limit);
};
