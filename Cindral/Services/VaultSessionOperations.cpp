#include "Services/VaultSessionOperations.h"

#include "Services/DemoVault.h"
#include "Services/SystemCoordinatedVaultFileOperator.h"
#include "Services/VaultSessionRules.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QUrl>
#include <QFileInfo>

namespace {

const QString activeFolderPathKey = QStringLiteral("activeCaptureFolderPath");

template <typename F, typename... Args>
void call(const F& hook, Args&&... args)
{
    if (hook)
        hook(std::forward<Args>(args)...);
}

QString standardized(const QString& path)
{
    QString clean = QDir::cleanPath(path);
    if (clean.size() > 1 && clean.endsWith(QLatin1Char('/')))
        clean.chop(1);
    return clean;
}

QString lastComponent(const QString& path)
{
    const QString clean = standardized(path);
    return clean.mid(clean.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

VaultSessionOperations::VaultSessionOperations(Host host)
    : m_host(std::move(host))
{
}

void VaultSessionOperations::setStatus(StatusKind kind, const QString& message)
{
    call(m_host.setStatus, kind, message);
}

void VaultSessionOperations::writeActiveFolderPath(const std::optional<QString>& id)
{
    QSettings* defaults = m_host.defaults ? m_host.defaults() : nullptr;
    if (!defaults)
        return;
    if (id)
        defaults->setValue(activeFolderPathKey, *id);
    else
        defaults->remove(activeFolderPathKey);
}

void VaultSessionOperations::persistVaults()
{
    QSettings* defaults = m_host.defaults ? m_host.defaults() : nullptr;
    if (!defaults)
        return;
    VaultSessionRules::persistVaults(*defaults, m_host.vaults(), m_host.selectedVaultID(),
                                     m_host.isUITesting && m_host.isUITesting(), m_host.makeBookmark);
}

void VaultSessionOperations::restoreActiveVault()
{
    std::optional<QString> saved;
    if (QSettings* defaults = m_host.defaults ? m_host.defaults() : nullptr) {
        const QVariant value = defaults->value(activeFolderPathKey);
        if (value.typeId() == QMetaType::QString)
            saved = value.toString();
    }
    m_host.setActiveVault(VaultSessionRules::restoredActiveVault(m_host.vaults(), saved));
}

void VaultSessionOperations::addVault(const QString& folder, const std::optional<QString>& uiTestingVaultsRoot)
{
    const QString path = standardized(folder);
    std::optional<QByteArray> bookmark;
    const bool insideTestRoot = m_host.isUITesting && m_host.isUITesting() && uiTestingVaultsRoot
        && standardized(QFileInfo(path).absolutePath()) == standardized(*uiTestingVaultsRoot);
    if (!insideTestRoot && m_host.makeBookmark)
        bookmark = m_host.makeBookmark(path);
    const TarvelVault record = VaultSessionRules::normalizedVault(path, bookmark);
    QList<TarvelVault> vaults = m_host.vaults();
    if (!vaults.contains(record)) {
        vaults.append(record);
        VaultSessionRules::sortVaults(vaults);
        m_host.setVaults(vaults);
        persistVaults();
    }
    const auto switchNow = [this, record] { switchToVault(record); };
    if (m_host.guardManuscriptBinderNavigation)
        m_host.guardManuscriptBinderNavigation(switchNow);
    else
        switchNow();
}

void VaultSessionOperations::revealVaultInFinder(const TarvelVault& vault)
{
    if (m_host.showInFileManager)
        m_host.showInFileManager(vault.url);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(vault.url));
    setStatus(StatusKind::analyzed, QStringLiteral("Asked Finder to select ") + lastComponent(vault.url) + QLatin1Char('.'));
    call(m_host.markReviewBackupCompleted);
}

void VaultSessionOperations::copyVaultPath(const TarvelVault& vault)
{
    if (QClipboard* clipboard = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr) {
        clipboard->clear();
        clipboard->setText(standardized(vault.url));
    }
    setStatus(StatusKind::analyzed, QStringLiteral("Copied vault path"));
}

void VaultSessionOperations::createDemoVault(const QString& applicationSupportFolder)
{
    const auto folder = DemoVault::createFolder(applicationSupportFolder);
    if (!folder) {
        setStatus(StatusKind::failure, QStringLiteral("Could not create demo vault: ") + folder.error());
        return;
    }
    addVault(*folder);
    setStatus(StatusKind::analyzed, QStringLiteral("Demo vault ready. Start with the note called Welcome to Tarvel."));
    call(m_host.refreshReview, false);
    call(m_host.writeMonthEndSummaryIfDue);
}

void VaultSessionOperations::switchToVault(TarvelVault vault, std::function<void()> completion)
{
    auto continuation = [this, alive = std::weak_ptr<bool>(m_alive), vault, completion = std::move(completion)] {
        if (alive.lock())
            activateVault(vault);
        if (completion)
            completion();
    };
    if (m_host.runAfterResolvingUnsavedTabs)
        m_host.runAfterResolvingUnsavedTabs(std::move(continuation));
    else
        continuation();
}

void VaultSessionOperations::activateVault(TarvelVault vault)
{
    call(m_host.resetVaultBoundState, vault);
    m_host.setActiveVault(vault);
    writeActiveFolderPath(vault.id);
    call(m_host.refreshBackupState);
    setStatus(StatusKind::idle, QString());
    call(m_host.restartVaultWatching);
    call(m_host.refreshVaultFileTrees);
    call(m_host.refreshReview, true);
    call(m_host.rerunActiveSearches);
    call(m_host.writeMonthEndSummaryIfDue);
}

bool VaultSessionOperations::commitVaultRename(TarvelVault vault, const QString& draft)
{
    const QString name = VaultSessionRules::cleanedVaultName(draft);
    if (name.isEmpty()) {
        setStatus(StatusKind::validation, QStringLiteral("Enter a valid vault name."));
        return false;
    }
    const QString oldPath = standardized(vault.url);
    if (name == lastComponent(vault.url))
        return true;
    const QString parent = QFileInfo(oldPath).absolutePath();
    const QString newPath = standardized(parent + QLatin1Char('/') + name);
    if (QFileInfo::exists(newPath) || QFileInfo(newPath).isSymLink()) {
        setStatus(StatusKind::validation, QStringLiteral("A folder named ") + name + QStringLiteral(" already exists next to this vault."));
        return false;
    }
    if (m_host.hasUnsavedTabsInside && m_host.hasUnsavedTabsInside(oldPath)) {
        setStatus(StatusKind::validation, QStringLiteral("Save or close open tabs from this vault before renaming it."));
        return false;
    }
    if (const auto moved = SystemCoordinatedVaultFileOperator().moveItem(oldPath, newPath); !moved) {
        setStatus(StatusKind::failure, moved.error().message());
        return false;
    }
    call(m_host.cancelSyncWork, vault.id);
    const TarvelVault record = VaultSessionRules::normalizedVault(newPath);
    QList<TarvelVault> vaults = m_host.vaults();
    vaults.removeIf([&](const TarvelVault& v) { return v.id == vault.id; });
    vaults.append(record);
    VaultSessionRules::sortVaults(vaults);
    m_host.setVaults(vaults);
    call(m_host.rebaseOpenDocuments, oldPath, newPath);
    if (m_host.selectedVaultID() == vault.id) {
        m_host.setActiveVault(record);
        writeActiveFolderPath(record.id);
        call(m_host.refreshBackupState);
    }
    call(m_host.dropFileTree, vault.id);
    persistVaults();
    setStatus(StatusKind::analyzed, QStringLiteral("Renamed vault to ") + lastComponent(record.url));
    call(m_host.restartVaultWatching);
    call(m_host.refreshVaultFileTrees);
    call(m_host.refreshReview, false);
    call(m_host.rerunActiveSearches);
    call(m_host.writeMonthEndSummaryIfDue);
    return true;
}

void VaultSessionOperations::removeVault(TarvelVault vault)
{
    call(m_host.forgetVaultState, vault);
    const int closed = m_host.closeDocumentsAndTabs ? m_host.closeDocumentsAndTabs(vault) : 0;
    QList<TarvelVault> vaults = m_host.vaults();
    vaults.removeIf([&](const TarvelVault& v) { return v.id == vault.id; });
    m_host.setVaults(vaults);
    call(m_host.dropFileTree, vault.id);
    const std::optional<TarvelVault> active = VaultSessionRules::activeVaultAfterRemoval(
        vaults, m_host.editorVaultID ? m_host.editorVaultID() : std::nullopt, m_host.selectedVaultID(), vault.id);
    m_host.setActiveVault(active);
    if (!active)
        call(m_host.closeEditorSelection);
    writeActiveFolderPath(active ? std::optional(active->id) : std::nullopt);
    call(m_host.refreshBackupState);
    persistVaults();
    call(m_host.resetVaultEvidence);
    const auto status = VaultSessionRules::removalStatus(vault.url, closed, !vaults.isEmpty());
    switch (status.kind) {
    case VaultSessionRules::RemovalStatus::Kind::idle:
        setStatus(StatusKind::idle, QString());
        break;
    case VaultSessionRules::RemovalStatus::Kind::analyzed:
        setStatus(StatusKind::analyzed, status.message);
        break;
    case VaultSessionRules::RemovalStatus::Kind::validation:
        setStatus(StatusKind::validation, status.message);
        call(m_host.updateOnboardingPresentation);
        break;
    }
    call(m_host.restartVaultWatching);
    call(m_host.refreshVaultFileTrees);
    call(m_host.refreshReview, false);
    call(m_host.rerunActiveSearches);
}
