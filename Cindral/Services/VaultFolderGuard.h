#pragma once

#include "Vault/VaultFolderAdoptionCopy.h"
#include "Vault/VaultFolderAdoptionGuard.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <expected>
#include <functional>
#include <optional>

// The question asked before a folder that looks too broad becomes a vault.
struct VaultFolderGuardPrompt {
    QUuid id = QUuid::createUuid();
    cindral::VaultFolderAdoptionGuard::Assessment assessment;
    cindral::VaultFolderAdoptionGuard::Copy copy;
    bool suggestedSubfolderExists = false;
    std::optional<QString> errorMessage;

    QString createInsideTitle() const;
    bool operator==(const VaultFolderGuardPrompt&) const = default;
};

enum class VaultFolderGuardChoice { createInside, chooseAnother, useAnyway, cancel };

// Checks every folder the user picks, one at a time and in order, before it
// is listed: a folder that raises no concern is adopted at once, any other
// waits for the user's answer to a prompt. Main thread only.
class VaultFolderGuard : public QObject {
    Q_OBJECT
public:
    // What the guard needs of the vault session around it.
    struct Host {
        std::function<void(const QString& folder)> addVault;
        std::function<void()> afterAdoption;              // review refresh and month-end check
        std::function<void(const std::optional<QString>&)> setAnalyzedStatus; // none: idle
        std::function<void()> presentAddVaultPanel;
        std::function<void()> revealMainWindow;
        std::function<bool()> isHeadless;
    };

    explicit VaultFolderGuard(Host host, QString home, QObject* parent = nullptr);

    const std::optional<VaultFolderGuardPrompt>& pendingFolderGuard() const { return m_pending; }
    const QStringList& folderGuardQueue() const { return m_queue; }
    bool isAssessing() const { return m_isAssessing; }
    QString folderGuardHome() const { return m_home; }
    cindral::VaultFolderAdoptionGuard::Thresholds thresholds() const { return m_thresholds; }
    void setThresholds(const cindral::VaultFolderAdoptionGuard::Thresholds& thresholds) { m_thresholds = thresholds; }
    void setChooseAnotherOverride(std::function<void()> override) { m_chooseAnotherOverride = std::move(override); }

    void enqueue(const QStringList& folders);
    void processFolderGuardQueue();
    void resolveFolderGuard(VaultFolderGuardChoice choice);

    static QString suggestedSubfolder(const QString& folder);
    static std::expected<void, QString> createSuggestedSubfolder(const QString& subfolder);

signals:
    void pendingFolderGuardChanged();

private:
    void finishAssessment(const QString& folder, const cindral::VaultFolderAdoptionGuard::Assessment& assessment);
    void adoptGuardedFolder(const QString& folder);
    void setPending(std::optional<VaultFolderGuardPrompt> prompt);

    Host m_host;
    QString m_home;
    cindral::VaultFolderAdoptionGuard::Thresholds m_thresholds;
    std::function<void()> m_chooseAnotherOverride;
    std::optional<VaultFolderGuardPrompt> m_pending;
    QStringList m_queue;
    bool m_isAssessing = false;
};
