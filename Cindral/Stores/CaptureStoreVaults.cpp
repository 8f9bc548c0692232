// Vaults, the active vault, trees and indexes, and the caches over them.
#include "Stores/CaptureStore.h"

#include "Services/VaultFileBrowserService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThreadPool>

#include <memory>

namespace {

QString standardizedPath(const QString& path)
{
    QString clean = QDir::cleanPath(path);
    if (clean.size() > 1 && clean.endsWith(QLatin1Char('/')))
        clean.chop(1);
    return clean;
}

// The folders that hold a vault item, from its parent up to the vault root ("").
QStringList ancestorFolders(const QString& relativePath)
{
    QStringList folders;
    QString folder = relativePath;
    while (true) {
        const qsizetype slash = folder.lastIndexOf(QLatin1Char('/'));
        folder = slash < 0 ? QString() : folder.left(slash);
        folders.append(folder);
        if (folder.isEmpty())
            break;
    }
    return folders;
}

void countDocuments(const QList<VaultFileNode>& nodes, QHash<QString, int>& counts)
{
    for (const VaultFileNode& node : nodes) {
        if (node.kind == VaultFileKind::folder) {
            countDocuments(node.children, counts);
            continue;
        }
        for (const QString& folder : ancestorFolders(node.relativePath))
            ++counts[folder];
    }
}

} // namespace

void CaptureStore::setVaults(const QList<TarvelVault>& vaults)
{
    // Vaults compare by id, so a renamed folder keeps the list "equal";
    // store it anyway so the new folder is used.
    const bool changed = m_vaults.vaults != vaults;
    m_vaults.vaults = vaults;
    if (changed)
        emit vaultsChanged();
}

void CaptureStore::setSelectedVaultID(const std::optional<QString>& id)
{
    if (m_vaults.selectedVaultID == id)
        return;
    m_vaults.selectedVaultID = id;
    emit vaultsChanged();
    // The move receipt, the citation session and link capture that also
    // follow the vault belong to features not in the application yet.
}

void CaptureStore::setFolderURL(const std::optional<QString>& folder)
{
    assign(m_vaults.folderURL, folder, &CaptureStore::vaultsChanged);
}

void CaptureStore::setVaultFileTrees(const QString& vaultID, const QList<VaultFileNode>& tree)
{
    if (m_vaults.vaultFileTreesByVaultID.contains(vaultID) && m_vaults.vaultFileTreesByVaultID.value(vaultID) == tree)
        return;
    m_vaults.vaultFileTreesByVaultID.insert(vaultID, tree);
    emit vaultsChanged();
}

void CaptureStore::setVaultNoteIndex(const QString& vaultID, const QList<VaultNoteIndexEntry>& entries)
{
    m_vaults.vaultNoteIndexByVaultID.insert(vaultID, entries);
    // One counter for every vault: any index change dates all the caches.
    ++m_vaults.vaultNoteIndexRevision;
    emit vaultsChanged();
}

void CaptureStore::setVaultDocumentIndex(const QString& vaultID, const QList<VaultFileNode>& documents)
{
    if (m_vaults.vaultDocumentIndexByVaultID.contains(vaultID)
        && m_vaults.vaultDocumentIndexByVaultID.value(vaultID) == documents)
        return;
    m_vaults.vaultDocumentIndexByVaultID.insert(vaultID, documents);
    emit vaultsChanged();
}

void CaptureStore::forgetVaultFileTree(const QString& vaultID)
{
    const bool had = m_vaults.vaultFileTreesByVaultID.remove(vaultID) > 0;
    const bool hadNotes = m_vaults.vaultNoteIndexByVaultID.remove(vaultID) > 0;
    const bool hadDocuments = m_vaults.vaultDocumentIndexByVaultID.remove(vaultID) > 0;
    if (hadNotes)
        ++m_vaults.vaultNoteIndexRevision;
    if (had || hadNotes || hadDocuments)
        emit vaultsChanged();
}

void CaptureStore::refreshVaultFileTrees()
{
    struct Listing {
        QHash<QString, QList<VaultFileNode>> trees;
        QList<VaultNoteIndexEntry> notes;
        QList<VaultFileNode> documents;
    };
    const QList<TarvelVault> vaults = m_vaults.vaults;
    const std::optional<TarvelVault> active = selectedVault();
    const QUuid token = renewActiveVaultRefreshToken();
    setVaultFileTreeRefreshing(true);
    QPointer<CaptureStore> weakStore(this);
    // The walks read the disk: off the main thread whenever there is an
    // event loop to hand the result back to.
    const bool inline_ = !QCoreApplication::instance();
    const auto walk = [weakStore, vaults, active, token, inline_] {
        auto listing = std::make_shared<Listing>();
        for (const TarvelVault& vault : vaults) {
            // The sidebar has no lazy folders: list deep, within the node budget.
            VaultFileBrowserService::LimitBox budget;
            listing->trees.insert(vault.id, VaultFileBrowserService::fileTreeNodes(vault.url, vault.url, 0, 64, budget));
        }
        if (active) {
            auto [notes, documents] = VaultFileBrowserService::scanVaultIndexes(active->url, 200000);
            listing->notes = std::move(notes);
            listing->documents = std::move(documents);
        }
        const auto publish = [weakStore, active, token, listing] {
            // A newer refresh, a switch or a gone store drops this one.
            if (!weakStore || weakStore->activeVaultRefreshToken() != token)
                return;
            const QList<TarvelVault>& listed = weakStore->vaultsState().vaults;
            for (auto it = listing->trees.cbegin(); it != listing->trees.cend(); ++it) {
                if (listed.contains(TarvelVault::make(it.key())))
                    weakStore->setVaultFileTrees(it.key(), it.value());
            }
            if (active && listed.contains(*active)) {
                weakStore->setVaultNoteIndex(active->id, listing->notes);
                weakStore->setVaultDocumentIndex(active->id, listing->documents);
            }
            weakStore->setVaultFileTreeRefreshing(false);
        };
        if (inline_)
            publish();
        else
            QMetaObject::invokeMethod(QCoreApplication::instance(), publish, Qt::QueuedConnection);
    };
    if (inline_)
        walk();
    else
        QThreadPool::globalInstance()->start(walk);
}

void CaptureStore::setVaultFileTreeRefreshing(bool refreshing)
{
    assign(m_vaults.isVaultFileTreeRefreshing, refreshing, &CaptureStore::vaultsChanged);
}

void CaptureStore::setOnboardingPresented(bool presented)
{
    assign(m_vaults.isOnboardingPresented, presented, &CaptureStore::vaultsChanged);
}

void CaptureStore::noteOpened()
{
    ++m_vaults.lastOpenedRevision;
    emit vaultsChanged();
}

std::optional<TarvelVault> CaptureStore::selectedVault() const
{
    if (!m_vaults.selectedVaultID || m_vaults.selectedVaultID->isEmpty())
        return std::nullopt;
    for (const TarvelVault& vault : m_vaults.vaults) {
        if (vault.id == *m_vaults.selectedVaultID)
            return vault;
    }
    return std::nullopt;
}

void CaptureStore::refreshOnboardingForMissingFolder()
{
    if (!m_vaults.folderURL)
        setOnboardingPresented(m_vaults.vaults.isEmpty());
}

QString CaptureStore::standardizedVaultPath(const TarvelVault& vault)
{
    auto& cache = m_vaultCaches.standardizedVaultPathByRawPath;
    const auto found = cache.constFind(vault.url);
    if (found != cache.cend())
        return found.value();
    const QString path = standardizedPath(vault.url);
    cache.insert(vault.url, path);
    return path;
}

size_t CaptureStore::vaultListFingerprint() const
{
    size_t seed = 0;
    for (const TarvelVault& vault : m_vaults.vaults)
        seed = qHashMulti(seed, vault.id, vault.url);
    return seed;
}

std::optional<TarvelVault> CaptureStore::containingVault(const QString& filePath)
{
    const size_t fingerprint = vaultListFingerprint();
    if (fingerprint != m_vaultCaches.containingVaultCacheToken) {
        m_vaultCaches.containingVaultIDByRawPath.clear();
        m_vaultCaches.containingVaultCacheToken = fingerprint;
    }
    auto& cache = m_vaultCaches.containingVaultIDByRawPath;
    std::optional<QString> id;
    if (const auto found = cache.constFind(filePath); found != cache.cend()) {
        id = found.value();
    } else {
        const QString file = standardizedPath(filePath);
        qsizetype longest = -1;
        for (const TarvelVault& vault : m_vaults.vaults) {
            const QString root = standardizedVaultPath(vault);
            const bool inside = file == root
                || file.startsWith(root == QLatin1StringView("/") ? root : root + QLatin1Char('/'));
            // The innermost vault wins when one vault lies inside another.
            if (inside && root.size() > longest) {
                longest = root.size();
                id = vault.id;
            }
        }
        cache.insert(filePath, id);
    }
    if (!id)
        return std::nullopt;
    for (const TarvelVault& vault : m_vaults.vaults) {
        if (vault.id == *id)
            return vault;
    }
    return std::nullopt;
}

std::optional<QString> CaptureStore::cachedLiveDisplayTitle(const QString& tabID, const QString& text,
                                                            const QString& filename) const
{
    const auto found = m_vaultCaches.liveDisplayTitleCache.constFind(tabID);
    if (found == m_vaultCaches.liveDisplayTitleCache.cend())
        return std::nullopt;
    if (found->text != text.left(4000) || found->filename != filename)
        return std::nullopt;
    return found->title;
}

void CaptureStore::storeLiveDisplayTitle(const QString& tabID, const QString& text, const QString& filename,
                                         const QString& title)
{
    auto& cache = m_vaultCaches.liveDisplayTitleCache;
    if (cache.size() > 64)
        cache.clear();
    cache.insert(tabID, {text.left(4000), filename, title});
}

const VaultCaches::FolderRecursiveCounts& CaptureStore::folderRecursiveCounts(const QString& vaultID)
{
    auto& cache = m_vaultCaches.folderRecursiveCountsByVaultID;
    auto found = cache.find(vaultID);
    if (found != cache.end() && found->revision == m_vaults.vaultNoteIndexRevision)
        return found.value();
    VaultCaches::FolderRecursiveCounts counts;
    counts.revision = m_vaults.vaultNoteIndexRevision;
    for (const VaultNoteIndexEntry& entry : m_vaults.vaultNoteIndexByVaultID.value(vaultID)) {
        for (const QString& folder : ancestorFolders(entry.relativePath))
            ++counts.notes[folder];
    }
    countDocuments(m_vaults.vaultDocumentIndexByVaultID.value(vaultID), counts.documents);
    ++m_vaultCaches.folderRecursiveCountsBuildCount;
    return cache.insert(vaultID, counts).value();
}

bool CaptureStore::isToolAvailable(VaultToolShortcut tool) const
{
    switch (tool) {
    case VaultToolShortcut::lenses:
    case VaultToolShortcut::researchMode:
        return m_vaults.folderURL.has_value();
    case VaultToolShortcut::vaultGraph:
    case VaultToolShortcut::browseTags:
    case VaultToolShortcut::integrityCheck:
        return selectedVault().has_value();
    case VaultToolShortcut::exportPack:
        // Knowledge-map snapshots are not produced in the application yet.
        return false;
    }
    return false;
}

void CaptureStore::setStarredSearchText(const QString& text)
{
    assign(m_starred.starredSearchText, text, &CaptureStore::starredChanged);
}

void CaptureStore::starsChanged()
{
    ++m_starred.starredRevision;
    emit starredChanged();
}

void CaptureStore::setSidebarDrag(const std::optional<QString>& url, const std::optional<QDateTime>& startedAt)
{
    assign(m_starred.currentVaultSidebarDragURL, url, &CaptureStore::starredChanged);
    assign(m_starred.currentVaultSidebarDragStartedAt, startedAt, &CaptureStore::starredChanged);
}

void CaptureStore::setMoveSubmissionActive(bool active)
{
    assign(m_starred.isMoveSubmissionActive, active, &CaptureStore::starredChanged);
}

void CaptureStore::setVaultMoveCatalogWarning(const QString& vaultID, const std::optional<QString>& warning)
{
    assignEntry(m_starred.vaultMoveCatalogWarningsByVaultID, vaultID, warning, &CaptureStore::starredChanged);
}

std::optional<int> CaptureStore::cachedSidebarStarredCount(const QString& vaultID) const
{
    const auto found = m_vaultCaches.sidebarStarredCountCache.constFind(vaultID);
    if (found == m_vaultCaches.sidebarStarredCountCache.cend() || found->starred != m_starred.starredRevision
        || found->index != m_vaults.vaultNoteIndexRevision)
        return std::nullopt;
    return found->count;
}

void CaptureStore::storeSidebarStarredCount(const QString& vaultID, int count)
{
    m_vaultCaches.sidebarStarredCountCache.insert(vaultID, {m_starred.starredRevision, m_vaults.vaultNoteIndexRevision, count});
}

std::optional<int> CaptureStore::cachedSidebarInboxCount(const QString& vaultID) const
{
    const auto found = m_vaultCaches.sidebarInboxCountCache.constFind(vaultID);
    if (found == m_vaultCaches.sidebarInboxCountCache.cend() || found->index != m_vaults.vaultNoteIndexRevision)
        return std::nullopt;
    return found->count;
}

void CaptureStore::storeSidebarInboxCount(const QString& vaultID, int count)
{
    m_vaultCaches.sidebarInboxCountCache.insert(vaultID, {m_vaults.vaultNoteIndexRevision, count});
}

std::optional<bool> CaptureStore::cachedCaptureSectionPresence(const QString& vaultID) const
{
    const auto found = m_vaultCaches.captureSectionPresenceCache.constFind(vaultID);
    if (found == m_vaultCaches.captureSectionPresenceCache.cend() || found->index != m_vaults.vaultNoteIndexRevision)
        return std::nullopt;
    return found->present;
}

void CaptureStore::storeCaptureSectionPresence(const QString& vaultID, bool present)
{
    m_vaultCaches.captureSectionPresenceCache.insert(vaultID, {m_vaults.vaultNoteIndexRevision, present});
}

std::optional<QList<VaultFileNode>> CaptureStore::cachedAllMarkdownNodes(const QString& vaultID) const
{
    const auto found = m_vaultCaches.allMarkdownNodesCache.constFind(vaultID);
    if (found == m_vaultCaches.allMarkdownNodesCache.cend() || found->index != m_vaults.vaultNoteIndexRevision)
        return std::nullopt;
    return found->nodes;
}

void CaptureStore::storeAllMarkdownNodes(const QString& vaultID, const QList<VaultFileNode>& nodes)
{
    m_vaultCaches.allMarkdownNodesCache.insert(vaultID, {m_vaults.vaultNoteIndexRevision, nodes});
}
