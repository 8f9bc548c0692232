#pragma once

#include <QString>

#include <functional>
#include <optional>

class QMenu;
class QObject;

// What the File menu's print group reads each time it is refreshed.
struct FilePrintCommandState {
    bool hasSelectedMarkdownFile = false;
    bool hasFolder = false;
    QString monthlyRetroTitle = QStringLiteral("Monthly Local Retro");
    bool hasKnowledgeMapSnapshot = false;
    bool isExporting = false;
    bool hasSelectedVault = false;
    bool isGitSyncEnabled = false;
    bool isGitSyncing = false;
    bool isActiveVaultGitRepository = false;
};

// What the items do. An action left empty belongs to a feature that is not
// there yet: its item stays disabled.
struct FilePrintCommandHooks {
    std::function<FilePrintCommandState()> state;
    // Calls `refresh` whenever a value of the state may have changed, for as
    // long as `context` lives.
    std::function<void(QObject* context, std::function<void()> refresh)> observe;
    // Whether the process runs in an app sandbox; the environment decides when absent.
    std::optional<bool> isSandboxed;

    std::function<void()> printSelectedNote;
    std::function<void()> toggleCommandPalette;
    // "tarvel.security.requireUnlock" of the standard defaults.
    std::function<bool()> requiresUnlock;
    // Tells the app lock to lock now.
    std::function<void()> requestManualLock;
    std::function<void(const QString& message)> reportValidation;
    std::function<void()> showMainWindow;

    std::function<void()> generateMonthlyRetrospective;
    // Puts the review on the month and shows it in the inspector dock.
    std::function<void()> showMonthlyReview;
    std::function<void()> openToday;
    std::function<void()> openTodayNote;
    std::function<void()> saveLinkFromClipboard;
    std::function<void()> presentNoteExportSheet;
    std::function<void()> exportKnowledgeMap;
    std::function<bool()> isNoteIntegrityEnabled;
    std::function<void()> scanVaultIntegrity;
    // Shows the integrity inspector in the dock.
    std::function<void()> showIntegrityDock;
    std::function<void()> syncActiveVault;
    std::function<void()> presentGitSyncSetup;
};

namespace FilePrintCommands {

// True when the environment holds "APP_SANDBOX_CONTAINER_ID"; read once.
bool isRunningInAppSandbox();

inline constexpr const char* lockNowRefusal =
    "Turn on \"Require Touch ID\" in Settings \u25B8 Privacy to use Lock Now.";
inline constexpr const char* integrityRefusal = "Turn on note integrity in Settings to run a vault integrity check.";

// Adds the print group: printing, the palette, Lock Now and the vault-wide
// tools; the two Git items only outside an app sandbox.
void installFilePrintCommands(QMenu* menu, const FilePrintCommandHooks& hooks);

} // namespace FilePrintCommands
