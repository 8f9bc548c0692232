// The selected note: its tab, file, live text and selection, the flags
// derived from them, and opening notes into the main editor.
#include "Stores/CaptureStore.h"

#include "Stores/EditorSessionStore.h"

#include "Services/SystemCoordinatedVaultFileOperator.h"
#include "Services/VaultFileBrowserService.h"

#include "Editor/MarkdownFilenamePolicy.h"
#include "Vault/VaultNoteLinkResolver.h"
#include "Vault/VaultPreviewFormat.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

void CaptureStore::setSelectedMarkdownTabID(const std::optional<QString>& tabID)
{
    const bool changed = assign(m_editorSelection.selectedMarkdownTabID, tabID, &CaptureStore::editorSelectionChanged);
    // The switch is complete: the tab gets back the selection held for it.
    if (changed)
        editorSessionStore().completeTabSwitch();
}

void CaptureStore::setSelectedMarkdownFile(const std::optional<VaultFileNode>& file)
{
    const std::optional<QString> previousURL =
        m_editorSelection.selectedMarkdownFile ? std::optional<QString>(m_editorSelection.selectedMarkdownFile->url) : std::nullopt;
    const std::optional<QString> newURL = file ? std::optional<QString>(file->url) : std::nullopt;
    assign(m_editorSelection.selectedMarkdownFile, file, &CaptureStore::editorSelectionChanged);
    if (previousURL != newURL)
        emit selectedMarkdownFileURLChanged();
    assign(m_editorSelection.hasSelectedMarkdownFile, file.has_value(), &CaptureStore::editorSelectionChanged);
}

void CaptureStore::setSelectedMarkdownVaultID(const std::optional<QString>& vaultID)
{
    assign(m_editorSelection.selectedMarkdownVaultID, vaultID, &CaptureStore::editorSelectionChanged);
}

void CaptureStore::setSelectedMarkdownText(const QString& text)
{
    const bool changed = assign(m_editorSelection.selectedMarkdownText, text, &CaptureStore::editorSelectionChanged);
    // Unsigned arithmetic wraps at the top, as the revision should.
    ++m_editorSelection.selectedMarkdownTextRevision;
    if (changed)
        emit selectedMarkdownTextEdited();
}

void CaptureStore::setSelectedMarkdownSelection(const EditorSelectionState::Range& selection)
{
    assign(m_editorSelection.selectedMarkdownSelection, selection, &CaptureStore::editorSelectionChanged);
    assign(m_editorSelection.hasSelectedMarkdownRange, selection.length > 0, &CaptureStore::editorSelectionChanged);
}

void CaptureStore::setOriginalSelectedMarkdownText(const QString& text)
{
    assign(m_editorSelection.originalSelectedMarkdownText, text, &CaptureStore::editorSelectionChanged);
}

void CaptureStore::requestFormattingPalette()
{
    m_editorSelection.focusFormattingPaletteRequestID = QUuid::createUuid();
    emit editorSelectionChanged();
}

// --- Main editor session: opening notes

namespace {

VaultFileNode markdownNode(const QString& path, const std::optional<TarvelVault>& vault)
{
    const QFileInfo info(path);
    VaultFileNode node;
    node.id = info.absoluteFilePath();
    node.name = info.fileName();
    node.url = info.absoluteFilePath();
    node.kind = VaultFileKind::markdown;
    node.relativePath = vault ? VaultFileBrowserService::relativePath(node.url, vault->url) : node.name;
    return node;
}

bool isMarkdownPath(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1StringView("md") || suffix == QLatin1StringView("markdown");
}

// Writes a new note into the vault's top folder and opens it.
void createNote(CaptureStore& store, const TarvelVault& vault, const QString& title, const QString& content)
{
    const QString trimmed = title.trimmed();
    const QString name = cindral::MarkdownFilenamePolicy::sanitizedName(trimmed.isEmpty() ? QStringLiteral("Untitled") : trimmed);
    const std::optional<QString> path = cindral::MarkdownFilenamePolicy::uniqueURL(
        name, vault.url, [](const QString& candidate) { return QFileInfo::exists(candidate); });
    if (!path) {
        store.setStatus(CaptureStatus::failure(QStringLiteral("Couldn't create note: no free file name for ") + name));
        return;
    }
    const QString fileName = QFileInfo(*path).fileName();
    const QString text = content.isEmpty() ? QStringLiteral("# ") + QFileInfo(*path).completeBaseName() + QStringLiteral("\n\n")
                                           : content;
    // A file that appeared since the name was chosen is never replaced.
    const auto written = store.vaultFileOperator().checkedWriteText(text, *path, [](const std::optional<QString>& existing) {
        return existing ? CoordinatedCheckedWriteDecision::refuse : CoordinatedCheckedWriteDecision::write;
    });
    if (!written || written->decision != CoordinatedCheckedWriteDecision::write) {
        const QString reason = written ? fileName + QStringLiteral(" already exists") : written.error().message();
        store.setStatus(CaptureStatus::failure(QStringLiteral("Couldn't create note: ") + reason));
        return;
    }
    if (store.vaultsState().selectedVaultID == vault.id)
        store.refreshSelectedVaultFileTree();
    store.openVaultFileNode(markdownNode(*path, vault), vault);
    store.setStatus(CaptureStatus::analyzed(QStringLiteral("Created ") + fileName));
}

} // namespace

void CaptureStore::openVaultFileNode(const VaultFileNode& node, const TarvelVault& vault)
{
    if (node.kind == VaultFileKind::folder)
        return;
    if (node.kind != VaultFileKind::markdown) {
        // Viewers for the other kinds come with their own windows.
        setStatus(CaptureStatus::validation(QStringLiteral("Tarvel can't open ") + node.name + QStringLiteral(" here yet.")));
        return;
    }
    const QString path = node.url;
    if (m_editorSelection.selectedMarkdownFile && m_editorSelection.selectedMarkdownFile->url == path)
        return;
    // The outgoing note is written back before another takes its place.
    flushPendingAutosave(true);
    if (hasUnsavedSelectedNoteChanges()) {
        // Still unsaved (autosave off or the save refused): the editor holds
        // one note at a time, so leaving it now would drop its text.
        writeRecoverySnapshot();
        setStatus(CaptureStatus::validation(QStringLiteral("Save \u201C") + currentNoteTitle()
                                            + QStringLiteral("\u201D before opening another note.")));
        return;
    }
    const auto text = vaultFileOperator().readText(path);
    if (!text) {
        if (!QFileInfo::exists(path))
            setStatus(CaptureStatus::validation(QStringLiteral("Could not find ") + QFileInfo(path).fileName()
                                                + QStringLiteral(" on disk.")));
        else
            setStatus(CaptureStatus::failure(text.error().message()));
        return;
    }
    // Reading is synchronous here; the new generation still retires any
    // open request started elsewhere.
    m_markdownOpenRequestGate.begin();
    if (m_autosaveTimer)
        m_autosaveTimer->stop();
    setSelectedMarkdownVaultID(vault.id);
    setSelectedMarkdownTabID(path);
    setOriginalSelectedMarkdownText(*text);
    setSelectedMarkdownText(*text);
    setSelectedMarkdownSelection({});
    setSelectedMarkdownFile(node);
    setEditorSaveFailureMessage(std::nullopt);
    m_saving.recoveryTextOverrides.clear();
    noteOpened();
}

void CaptureStore::openMarkdownNote(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!QFileInfo(absolute).isFile()) {
        setStatus(CaptureStatus::validation(QStringLiteral("Could not find ") + QFileInfo(absolute).fileName()
                                            + QStringLiteral(" on disk.")));
        return;
    }
    std::optional<TarvelVault> vault = containingVault(absolute);
    if (!vault)
        vault = selectedVault();
    if (!vault) {
        setStatus(CaptureStatus::validation(QStringLiteral("Select a vault before opening Markdown files.")));
        return;
    }
    openVaultFileNode(markdownNode(absolute, vault), *vault);
}

void CaptureStore::editorTextChanged(const QString& text)
{
    if (!m_editorSelection.selectedMarkdownFile)
        return;
    const bool differs = text != m_editorSelection.selectedMarkdownText;
    setSelectedMarkdownText(text);
    // The regular binding caught up with what the page reported for recovery.
    m_saving.recoveryTextOverrides.remove(m_editorSelection.selectedMarkdownFile->url);
    if (!differs)
        return;
    scheduleAutosave();
    scheduleRecoverySnapshot();
}

void CaptureStore::recordRecoveryText(const QString& text)
{
    if (!m_editorSelection.selectedMarkdownFile)
        return;
    m_saving.recoveryTextOverrides.insert(m_editorSelection.selectedMarkdownFile->url, text);
    scheduleRecoveryOverrideSnapshot();
}

bool CaptureStore::hasUnsavedSelectedNoteChanges() const
{
    return m_editorSelection.selectedMarkdownFile.has_value() && hasUnsavedSelectedMarkdownChanges();
}

QString CaptureStore::currentNoteTitle() const
{
    const auto& file = m_editorSelection.selectedMarkdownFile;
    if (!file)
        return {};
    return file->displayName();
}

std::optional<QString> CaptureStore::shownNoteVaultFolder() const
{
    if (!m_editorSelection.selectedMarkdownFile || !m_editorSelection.selectedMarkdownVaultID)
        return std::nullopt;
    for (const TarvelVault& vault : m_vaults.vaults) {
        if (vault.id == *m_editorSelection.selectedMarkdownVaultID)
            return vault.url;
    }
    return std::nullopt;
}

void CaptureStore::recoverMainWindowState()
{
    if (!m_editorSelection.selectedMarkdownFile)
        setFocusWritingMode(false);
}

void CaptureStore::refreshSelectedVaultFileTree()
{
    const std::optional<TarvelVault> vault = selectedVault();
    if (!vault)
        return;
    VaultFileBrowserService::LimitBox budget;
    setVaultFileTrees(vault->id, VaultFileBrowserService::fileTreeNodes(vault->url, vault->url, 0, 64, budget));
}

// --- Links from the editor and from `tarvel:` URLs

void CaptureStore::createNoteFromLink(const QString& title, const QString& content)
{
    const std::optional<TarvelVault> vault = selectedVault();
    if (!vault) {
        setStatus(CaptureStatus::validation(QStringLiteral("Open a vault before creating notes via tarvel:// links.")));
        return;
    }
    createNote(*this, *vault, title, content);
}

void CaptureStore::openWikiLink(const QString& target)
{
    const QString withoutAlias = target.section(QLatin1Char('|'), 0, 0);
    const qsizetype hash = withoutAlias.indexOf(QLatin1Char('#'));
    const QString notePart = (hash < 0 ? withoutAlias : withoutAlias.left(hash)).trimmed();

    std::optional<TarvelVault> vault;
    if (const auto folder = shownNoteVaultFolder())
        vault = TarvelVault::make(*folder);
    if (!vault)
        vault = selectedVault();
    if (!vault) {
        setStatus(CaptureStatus::validation(QStringLiteral("Select a vault before opening wiki links.")));
        return;
    }
    if (hasUnsavedSelectedNoteChanges()) {
        saveSelectedMarkdownFile();
        if (hasUnsavedSelectedNoteChanges()) {
            setStatus(CaptureStatus::validation(QStringLiteral("Save this note before opening a wiki link.")));
            return;
        }
    }
    if (notePart.isEmpty()) {
        // Jumping within the shown note belongs to the editor's outline.
        setStatus(CaptureStatus::validation(QStringLiteral("This wiki link points to the current note section.")));
        return;
    }

    QList<cindral::VaultNoteLinkResolver::Candidate> candidates;
    QList<VaultNoteIndexEntry> entries = m_vaults.vaultNoteIndexByVaultID.value(vault->id);
    if (entries.isEmpty())
        entries = VaultFileBrowserService::noteIndexEntries(vault->url, vault->url, 50000);
    candidates.reserve(entries.size());
    for (const VaultNoteIndexEntry& entry : entries)
        candidates.append({entry.relativePath, entry.title, {}});
    std::optional<QString> from;
    if (m_editorSelection.selectedMarkdownFile)
        from = m_editorSelection.selectedMarkdownFile->relativePath;
    if (const auto resolved = cindral::VaultNoteLinkResolver::resolve(notePart, from, candidates)) {
        openVaultFileNode(markdownNode(QDir(vault->url).filePath(resolved->relativePath), vault), *vault);
        return;
    }
    const QString suffix = QFileInfo(notePart).suffix().toLower();
    if (!suffix.isEmpty() && !isMarkdownPath(notePart)
        && (VaultFileBrowserService::documentKind(suffix) || cindral::VaultPreviewFormat::supports(notePart))) {
        setStatus(CaptureStatus::validation(notePart + QStringLiteral(" isn't in this vault.")));
        return;
    }
    createNote(*this, *vault, notePart, {});
}
