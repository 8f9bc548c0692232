#pragma once

#include "Models/TarvelVault.h"

#include <QList>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <expected>
#include <functional>
#include <optional>

// The rules every vault operation relies on: what identifies a vault, when a
// path lies in one, the order of the list and how the list is saved; plus the
// fixture and UI-testing vault folders.
namespace VaultSessionRules {

// The folder with one trailing "/" dropped (the root keeps its "/").
TarvelVault normalizedVault(const QString& folder, std::optional<QByteArray> bookmark = std::nullopt);
// Standardised, links resolved, every trailing "/" removed.
QString canonicalVaultPath(const QString& folder);
// Whether `path` is the vault's folder or lies below it, by whole components.
bool isInVault(const QString& path, const QString& vaultURL);
// Strictly below the vault's folder.
bool isStrictlyInVault(const QString& path, const QString& vaultURL);
// By folder name, case-insensitive in the user's locale.
void sortVaults(QList<TarvelVault>& vaults);
// The home folder of the process's user from the password database.
QString realHomeDirectory();

// Writes the list, the active vault and the customisation flag. A vault
// without a bookmark gets one from `makeBookmark` (not under UI testing).
void persistVaults(QSettings& defaults, const QList<TarvelVault>& vaults, const std::optional<QString>& selectedVaultID,
                   bool isUITesting, const std::function<std::optional<QByteArray>(const QString&)>& makeBookmark);

// The vault rename's name: separators become "-", outer white space, dots and
// spaces go. Empty when nothing usable is left.
QString cleanedVaultName(const QString& draft);
// `path` moved from the old vault folder to the new one, or nothing when it
// was not in the old folder.
std::optional<QString> rebasedURL(const QString& path, const QString& oldVaultPath, const QString& newVaultURL);
// The vault chosen at launch from the saved "activeCaptureFolderPath": exact
// id, then the id with one trailing "/" dropped, then the first vault.
std::optional<TarvelVault> restoredActiveVault(const QList<TarvelVault>& vaults, const std::optional<QString>& saved);
// The active vault after a removal (the list no longer holds the removed one).
std::optional<TarvelVault> activeVaultAfterRemoval(const QList<TarvelVault>& remaining,
                                                   const std::optional<QString>& editorVaultID,
                                                   const std::optional<QString>& selectedVaultID,
                                                   const QString& removedVaultID);
// The status after a removal: none for idle.
struct RemovalStatus {
    enum class Kind { idle, analyzed, validation };
    Kind kind = Kind::idle;
    QString message;
    bool operator==(const RemovalStatus&) const = default;
};
RemovalStatus removalStatus(const QString& removedVaultURL, int closedTabs, bool vaultsLeft);

// The status after the access prompt when the user declined some folders.
QString declinedAccessStatus(const QStringList& folderNames);

// Detection's status line.
QString detectionStatus(int foundCount);

// A fixture vault by absolute path, or by name under "Tests/Fixtures/Vaults/"
// of the current folder or one of its two parents.
std::expected<QString, QString> fixtureVaultURL(const QString& path, const QString& currentDirectory);

// UI-testing copies of fixture vaults live in the temporary folder.
QString sanitizedPathComponent(const QString& text);
QString uiTestingVaultsRoot(const std::optional<QString>& bundleIdentifier, const QString& temporaryDirectory);
std::expected<void, QString> copyFolderContents(const QString& source, const QString& destination);
std::expected<QString, QString> prepareUITestingVault(const QString& fixture, bool reset, const QString& root);

} // namespace VaultSessionRules
