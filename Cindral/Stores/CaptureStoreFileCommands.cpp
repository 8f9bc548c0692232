// What the File menu asks of the store: the new note and its placement, the
// new-folder sheet, and the commands on the open note's file.
#include "Stores/CaptureStore.h"

#include "Services/SystemCoordinatedVaultFileOperator.h"
#include "Services/VaultIndexServiceCore.h"

#include "Editor/MarkdownFilenamePolicy.h"
#include "Platform/IcuRegex.h"
#include "Platform/UnicodeText.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString newNoteLocationKey = QStringLiteral("tarvel.notes.newNoteLocation");
const QString noteIntegrityKey = QStringLiteral("tarvel.integrity.deterministic.enabled.v1");

QString standardizedPath(const QString& path)
{
    return QDir::cleanPath(path);
}

QString withTrailingSlash(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

// A folder counts as inside itself.
bool isInside(const QString& path, const QString& folder)
{
    return withTrailingSlash(standardizedPath(path)).startsWith(withTrailingSlash(standardizedPath(folder)));
}

QString normalisedFolderName(const QString& name)
{
    QString normalised = cindral::UnicodeText::lowercased(name);
    for (QChar& c : normalised) {
        if (c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char('/') || c == QLatin1Char('.'))
            c = QLatin1Char(' ');
    }
    return cindral::UnicodeText::trimmedWhitespaceAndNewlines(normalised);
}

const VaultFileNode* firstFolderNode(const QSet<QString>& names, const QList<VaultFileNode>& tree)
{
    for (const VaultFileNode& node : tree) {
        if (node.kind != VaultFileKind::folder)
            continue;
        if (names.contains(normalisedFolderName(node.name)))
            return &node;
        if (const VaultFileNode* found = firstFolderNode(names, node.children))
            return found;
    }
    return nullptr;
}

VaultFileNode markdownNode(const QString& path, const TarvelVault& vault, const std::optional<QDateTime>& modifiedAt)
{
    VaultFileNode node;
    node.id = path;
    node.name = QFileInfo(path).fileName();
    node.relativePath = QDir(vault.url).relativeFilePath(path);
    node.url = path;
    node.kind = VaultFileKind::markdown;
    node.modifiedAt = modifiedAt;
    node.childrenLoaded = true;
    node.childCountHint = 0;
    return node;
}

// The open tab of the selected note, when it is one of the open tabs.
const MarkdownEditorTab* selectedTab(const EditorTabsState& tabs, const std::optional<QString>& selectedID)
{
    if (!selectedID)
        return nullptr;
    for (const MarkdownEditorTab& tab : tabs.openMarkdownTabs) {
        if (tab.id == *selectedID)
            return &tab;
    }
    return nullptr;
}

} // namespace

bool CaptureStore::isSelectedMarkdownTabDraft() const
{
    const MarkdownEditorTab* tab = selectedTab(m_editorTabs, m_editorSelection.selectedMarkdownTabID);
    return tab && tab->isDraft;
}

bool CaptureStore::canCaptureDraft() const
{
    if (!m_vaults.folderURL)
        return false;
    return !cindral::UnicodeText::trimmedWhitespaceAndNewlines(m_captureDraft.draft).isEmpty();
}

bool CaptureStore::canReloadSelectedNoteFromDisk() const
{
    return m_editorSelection.hasSelectedMarkdownFile && !isSelectedMarkdownTabDraft()
        && !hasUnsavedSelectedMarkdownChanges() && !m_saving.isMarkdownFileSaving;
}

QString CaptureStore::monthlyRetroTitle() const
{
    const bool usesAI = m_preferences.isCloudAIEnabled
        && (m_preferences.hasConfiguredCloudAIProviderKey || m_editorPreferences.isOllamaEnabled);
    return usesAI ? QStringLiteral("Monthly AI Retro") : QStringLiteral("Monthly Local Retro");
}

bool CaptureStore::isNoteIntegrityEnabled() const
{
    const QVariant stored = m_defaults->value(noteIntegrityKey);
    if (!stored.isValid())
        return true;
    // Only a stored Boolean turns it off; settings files keep Booleans as text.
    if (stored.typeId() == QMetaType::Bool)
        return stored.toBool();
    const QString text = stored.toString();
    if (text == QLatin1StringView("false"))
        return false;
    return true;
}

std::optional<TarvelVault> CaptureStore::newNoteTargetVault() const
{
    if (const std::optional<QString>& id = m_editorSelection.selectedMarkdownVaultID) {
        for (const TarvelVault& vault : m_vaults.vaults) {
            if (vault.id == *id)
                return vault;
        }
    }
    return selectedVault();
}

std::optional<QString> CaptureStore::firstFolder(const QStringList& names, const QList<VaultFileNode>& tree)
{
    QSet<QString> wanted;
    for (const QString& name : names)
        wanted.insert(normalisedFolderName(name));
    if (const VaultFileNode* node = firstFolderNode(wanted, tree))
        return node->url;
    return std::nullopt;
}

QString CaptureStore::newNoteFolder(const TarvelVault& vault) const
{
    // Read afresh for every note: the settings window may have changed it.
    const QString preference = m_defaults->value(newNoteLocationKey).toString();
    if (preference == QLatin1StringView("inboxFolder")) {
        const QList<VaultFileNode> tree = m_vaults.vaultFileTreesByVaultID.value(vault.id);
        return firstFolder({QStringLiteral("Inbox"), QStringLiteral("Captures")}, tree).value_or(vault.url);
    }
    if (preference == QLatin1StringView("currentNoteFolder") && m_editorSelection.selectedMarkdownFile) {
        const QString folder = standardizedPath(QFileInfo(m_editorSelection.selectedMarkdownFile->url).path());
        if (isInside(folder, vault.url))
            return folder;
    }
    return vault.url;
}

std::optional<QString> CaptureStore::reusableUntitledNote(const QString& folder)
{
    static const std::shared_ptr<const cindral::IcuRegex> untitled =
        cindral::IcuRegex::compile(QStringLiteral("^Untitled( \\d+)?\\.md$"));
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    // Code-point order, so "Untitled 10.md" comes before "Untitled 2.md".
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.compare(b) < 0; });
    for (const QString& name : names) {
        if (!untitled->matchesEntirely(name))
            continue;
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // A file that is not UTF-8 text is never handed out as an empty note.
        const std::optional<QString> text = cindral::UnicodeText::decodeUtf8(file.readAll());
        if (text && cindral::UnicodeText::trimmedWhitespaceAndNewlines(*text).isEmpty())
            return QDir(folder).filePath(name);
    }
    return std::nullopt;
}

void CaptureStore::createNewNote()
{
    const std::optional<TarvelVault> vault = newNoteTargetVault();
    if (!vault) {
        setStatus(CaptureStatus::validation(QStringLiteral("Select a vault before creating a new note.")));
        refreshOnboardingForMissingFolder();
        return;
    }
    // The live text goes back to its note before another note takes its
    // place; text that still cannot be saved is never dropped.
    flushPendingAutosave(true);
    if (hasUnsavedSelectedNoteChanges()) {
        writeRecoverySnapshot();
        setStatus(CaptureStatus::validation(QStringLiteral("Save \u201C") + currentNoteTitle()
                                            + QStringLiteral("\u201D before creating a new note.")));
        return;
    }
    const QString folder = newNoteFolder(*vault);
    // True when the editor shows the note now (opening may refuse and say why).
    auto open = [this, &vault](const QString& path) {
        openVaultFileNode(markdownNode(path, *vault, now()), *vault);
        const std::optional<VaultFileNode>& shown = m_editorSelection.selectedMarkdownFile;
        if (!shown || standardizedPath(shown->url) != standardizedPath(path))
            return false;
        QSet<QString> untitled = m_saving.writeFirstUntitledNotePaths;
        untitled.insert(standardizedPath(path));
        setWriteFirstUntitledNotePaths(untitled);
        return true;
    };

    if (const std::optional<QString> reusable = reusableUntitledNote(folder)) {
        if (open(*reusable))
            setStatus(CaptureStatus::analyzed(QStringLiteral("Reusing ") + QFileInfo(*reusable).fileName()));
        return;
    }

    const std::optional<QString> path = cindral::MarkdownFilenamePolicy::uniqueURL(
        QStringLiteral("Untitled"), folder, [](const QString& candidate) { return QFileInfo::exists(candidate); });
    if (!path) {
        setStatus(CaptureStatus::failure(QStringLiteral("Couldn't find a free name for a new note in ")
                                         + QFileInfo(folder).fileName()));
        return;
    }
    if (!QFileInfo(folder).isDir()) {
        // The folder is not made on the way: it vanished after the tree was built.
        setStatus(CaptureStatus::failure(QStringLiteral("The folder \u201C") + QFileInfo(folder).fileName()
                                         + QStringLiteral("\u201D does not exist.")));
        return;
    }
    // The name was free a moment ago; the checked write refuses should a file
    // have appeared there since, so nothing is ever overwritten.
    const auto written = m_vaultFileOperator->checkedWriteText(
        QString(), *path, [](const std::optional<QString>& existing) {
            return existing ? CoordinatedCheckedWriteDecision::refuse : CoordinatedCheckedWriteDecision::write;
        });
    if (!written) {
        setStatus(CaptureStatus::failure(written.error().message()));
        return;
    }
    if (written->decision != CoordinatedCheckedWriteDecision::write) {
        setStatus(CaptureStatus::failure(QFileInfo(*path).fileName()
                                         + QStringLiteral(" appeared while the note was being created. Try again.")));
        return;
    }
    // The change monitor ignores the store's own writes: tell the index and the tree.
    if (!m_isHeadlessStoreSession && !m_environment.hostsTests)
        VaultIndexServiceCore::shared()->scheduleDeltaUpdate(*vault, {*path});
    if (m_vaults.selectedVaultID == vault->id)
        refreshSelectedVaultFileTree();
    if (open(*path))
        setStatus(CaptureStatus::analyzed(QStringLiteral("Created ") + QFileInfo(*path).fileName()));
}

void CaptureStore::beginVaultItemCreation(PromptsState::VaultItemCreationKind kind,
                                          const std::optional<QString>& parentURL,
                                          const std::optional<TarvelVault>& vault)
{
    std::optional<TarvelVault> target = vault;
    if (!target && parentURL)
        target = containingVault(*parentURL);
    if (!target)
        target = selectedVault();
    if (!target) {
        setStatus(CaptureStatus::validation(QStringLiteral("Select a vault before creating files or folders.")));
        return;
    }
    updatePrompts([&](PromptsState& prompts) {
        prompts.vaultItemCreationKind = kind;
        prompts.vaultItemCreationName.clear();
        prompts.vaultItemCreationParentURL = parentURL;
        prompts.vaultItemCreationVaultID = target->id;
        prompts.isVaultItemCreationPresented = true;
    });
}

void CaptureStore::reloadSelectedNoteFromDisk()
{
    const std::optional<VaultFileNode>& file = m_editorSelection.selectedMarkdownFile;
    if (!file)
        return;
    if (isSelectedMarkdownTabDraft()) {
        setStatus(CaptureStatus::validation(QStringLiteral("Save the untitled draft before reloading.")));
        return;
    }
    if (hasUnsavedSelectedMarkdownChanges()) {
        setStatus(CaptureStatus::validation(QStringLiteral("Save or discard changes before reloading from disk.")));
        return;
    }
    if (m_saving.isMarkdownFileSaving)
        return;
    const auto text = m_vaultFileOperator->readText(file->url);
    if (!text) {
        setStatus(CaptureStatus::failure(text.error().message()));
        return;
    }
    setOriginalSelectedMarkdownText(*text);
    setSelectedMarkdownText(*text);
    setStatus(CaptureStatus::analyzed(QStringLiteral("Reloaded ") + file->name));
}

void CaptureStore::discardOrTrashSelectedNote()
{
    const std::optional<VaultFileNode> file = m_editorSelection.selectedMarkdownFile;
    if (!file)
        return;
    if (isSelectedMarkdownTabDraft()) {
        // A draft has no file yet: only the tab goes, after the confirmation.
        const QString tabID = *m_editorSelection.selectedMarkdownTabID;
        updatePrompts([&](PromptsState& prompts) {
            prompts.markdownTabPendingDiscardID = tabID;
            prompts.markdownTabDiscardClosesAllTabs = false;
            prompts.isMarkdownTabDiscardConfirmationPresented = true;
        });
        return;
    }
    const std::optional<QString> vaultID = m_editorSelection.selectedMarkdownVaultID;
    updatePrompts([&](PromptsState& prompts) {
        prompts.markdownFilePendingDeletion = file;
        prompts.markdownFilePendingDeletionVaultID = vaultID;
        prompts.markdownFilePendingDeletionManuscriptChapterCount = std::nullopt;
        prompts.markdownFilePendingDeletionChapterWarning = std::nullopt;
        prompts.isMarkdownFileDeleteConfirmationPresented = true;
    });
}

std::optional<CaptureStore::NotePrintRequest> CaptureStore::printSelectedNote()
{
    const std::optional<VaultFileNode>& file = m_editorSelection.selectedMarkdownFile;
    if (!m_editorSelection.hasSelectedMarkdownFile || !file) {
        setStatus(CaptureStatus::validation(QStringLiteral("Open a note before printing.")));
        return std::nullopt;
    }
    setStatus(CaptureStatus::analyzed(QStringLiteral("Preparing PDF\u2026")));
    return NotePrintRequest{file->url, file->displayName(), m_editorSelection.selectedMarkdownText};
}
