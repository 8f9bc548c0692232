// Saving state of the selected note, its integrity issues and the caches
// over its live text.
#include "Stores/CaptureStore.h"

#include "Services/SystemCoordinatedVaultFileOperator.h"
#include "Services/VaultFileBrowserService.h"

#include "Editor/MarkdownFilenamePolicy.h"
#include "Security/NoteEncryption.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>
#include <QThreadPool>
#include <QTimer>

void CaptureStore::setMarkdownFileSaving(bool saving)
{
    assign(m_saving.isMarkdownFileSaving, saving, &CaptureStore::savingChanged);
}

void CaptureStore::setLastMarkdownSaveAt(const std::optional<QDateTime>& date)
{
    assign(m_saving.lastMarkdownSaveAt, date, &CaptureStore::savingChanged);
}

void CaptureStore::setEditorSaveFailureMessage(const std::optional<QString>& message)
{
    assign(m_saving.editorSaveFailureMessage, message, &CaptureStore::savingChanged);
}

void CaptureStore::setNoteIntegrityIssues(const QList<cindral::NoteIntegrity::Issue>& issues,
                                          const std::optional<QString>& noteID)
{
    m_saving.noteIntegrityIssuesNoteID = noteID;
    assign(m_saving.noteIntegrityIssues, issues, &CaptureStore::savingChanged);
}

void CaptureStore::publishMarkdownCompatibilitySuggestion()
{
    ++m_saving.markdownCompatibilitySuggestionRevision;
    emit savingChanged();
}

void CaptureStore::setNoteExporting(bool exporting)
{
    assign(m_saving.isNoteExporting, exporting, &CaptureStore::savingChanged);
}

std::optional<NoteExportJob> CaptureStore::beginNoteExport(const QString& title, std::function<void()> cancel)
{
    if (m_saving.noteExportJob)
        return std::nullopt;
    NoteExportJob job;
    job.title = title;
    m_saving.noteExportJobCancel = std::move(cancel);
    setNoteExportJob(job);
    setNoteExporting(true);
    return job;
}

void CaptureStore::finishNoteExport(const QUuid& jobID)
{
    if (!m_saving.noteExportJob || m_saving.noteExportJob->id != jobID)
        return;
    m_saving.noteExportJobCancel = nullptr;
    setNoteExportJob(std::nullopt);
    setNoteExporting(false);
}

void CaptureStore::cancelNoteExport()
{
    if (!m_saving.noteExportJob)
        return;
    if (const std::function<void()> cancel = m_saving.noteExportJobCancel)
        cancel();
    finishNoteExport(m_saving.noteExportJob->id);
}

void CaptureStore::setIntegrityRefreshTask(const std::optional<QFuture<void>>& task)
{
    if (m_saving.integrityRefreshTask)
        m_saving.integrityRefreshTask->cancel();
    m_saving.integrityRefreshTask = task;
}

void CaptureStore::setWriteFirstUntitledNotePaths(const QSet<QString>& paths)
{
    assign(m_saving.writeFirstUntitledNotePaths, paths, &CaptureStore::savingChanged);
}

bool CaptureStore::isUnnamedWriteFirstNote(const QString& standardizedPath) const
{
    if (!m_saving.writeFirstUntitledNotePaths.contains(standardizedPath))
        return false;
    const QFileInfo file(standardizedPath);
    if (file.suffix() != QLatin1StringView("md"))
        return false;
    static const QRegularExpression placeholder(QStringLiteral(R"(^Untitled(\s+\d+)?$)"));
    return placeholder.match(file.completeBaseName()).hasMatch();
}

std::optional<bool> CaptureStore::cachedSelectedInlineImageScan() const
{
    const auto& cache = m_saving.selectedInlineImageScanCache;
    if (cache && cache->textRevision == m_editorSelection.selectedMarkdownTextRevision)
        return cache->result;
    return std::nullopt;
}

void CaptureStore::storeSelectedInlineImageScan(bool result)
{
    m_saving.selectedInlineImageScanCache = SavingState::InlineImageScan{m_editorSelection.selectedMarkdownTextRevision, result};
}

// --- Main editor session: saving, autosave and recovery snapshots

namespace {

Q_LOGGING_CATEGORY(lcEditorSession, "com.ostrevanco.tarvel.editorSession")

constexpr int autosaveDelayMs = 2500;
constexpr int recoverySnapshotDelayMs = 1500;

const QString& envelopeRefusal()
{
    static const QString message = QStringLiteral(
        "This note's text is a locked-note envelope, so Tarvel won't save it (that would seal it twice). Close the note "
        "and open it again to unlock it.");
    return message;
}

QString changedWhileSavingMessage(const QString& fileName)
{
    return fileName + QStringLiteral(" changed on disk while saving \u2014 nothing was overwritten. Review the change, then save again.");
}

// A plain write's outcome, handed from the writer's thread to the store.
struct AutosaveOutcome {
    enum class Kind { refused, saved, failed };
    Kind kind = Kind::refused;
    QString savedText;
    QString error;
};

AutosaveOutcome autosaveWrite(const SystemCoordinatedVaultFileOperator& files, const QString& text, const QString& path,
                              const QString& savedText)
{
    const auto outcome = files.checkedWriteText(text, path, [&](const std::optional<QString>& existing) {
        if (!existing)
            return CoordinatedCheckedWriteDecision::write;
        if (*existing == text)
            return CoordinatedCheckedWriteDecision::skip;
        return *existing == savedText ? CoordinatedCheckedWriteDecision::write : CoordinatedCheckedWriteDecision::refuse;
    });
    if (!outcome)
        return {AutosaveOutcome::Kind::failed, {}, outcome.error().message()};
    switch (outcome->decision) {
    case CoordinatedCheckedWriteDecision::skip:
        return {AutosaveOutcome::Kind::saved, text, {}};
    case CoordinatedCheckedWriteDecision::refuse:
        return {AutosaveOutcome::Kind::refused, {}, {}};
    case CoordinatedCheckedWriteDecision::write:
        break;
    }
    if (outcome->writtenText != text)
        return {AutosaveOutcome::Kind::failed, {}, QStringLiteral("The file was written but reads back differently.")};
    return {AutosaveOutcome::Kind::saved, text, {}};
}

QTimer* singleShotTimer(QObject* owner, int interval)
{
    auto* timer = new QTimer(owner);
    timer->setSingleShot(true);
    timer->setInterval(interval);
    return timer;
}

} // namespace

bool CaptureStore::saveSelectedMarkdownFile(bool switchingTabs, std::optional<ExternalChangeChoice> externalChangeChoice)
{
    Q_UNUSED(switchingTabs);
    if (!m_editorSelection.selectedMarkdownFile)
        return false;
    const VaultFileNode node = *m_editorSelection.selectedMarkdownFile;
    const QString live = m_editorSelection.selectedMarkdownText;
    if (cindral::NoteEncryption::isEncrypted(live)) {
        setEditorSaveFailureMessage(envelopeRefusal());
        setStatus(CaptureStatus::failure(envelopeRefusal()));
        return false;
    }
    std::optional<TarvelVault> vault;
    if (m_editorSelection.selectedMarkdownVaultID) {
        for (const TarvelVault& listed : m_vaults.vaults) {
            if (listed.id == *m_editorSelection.selectedMarkdownVaultID)
                vault = listed;
        }
    }
    const QString root = vault ? vault->url : QFileInfo(node.url).absolutePath();
    if (!QFileInfo::exists(root)) {
        setStatus(CaptureStatus::validation(QStringLiteral("Select a vault before saving Markdown files.")));
        refreshOnboardingForMissingFolder();
        return false;
    }

    // What the file must still hold for the write to go ahead: absent means
    // no file at all.
    const QString fileName = QFileInfo(node.url).fileName();
    std::optional<QString> expectation;
    bool saveAsCopy = false;
    const auto onDisk = vaultFileOperator().readTextForRewrite(node.url);
    if (!onDisk) {
        const VaultFileOperatorError& error = onDisk.error();
        const QString message = error.kind == VaultFileOperatorError::Kind::unreadable
                || error.kind == VaultFileOperatorError::Kind::notDownloaded
            ? error.message()
            : QStringLiteral("Couldn't read the note to check it for changes from another device, so it was not saved (")
                + error.message() + QStringLiteral(").");
        setEditorSaveFailureMessage(message);
        setStatus(CaptureStatus::failure(message));
        return false;
    }
    if (*onDisk) {
        const QString& disk = **onDisk;
        expectation = disk;
        if (disk != live && disk != m_editorSelection.originalSelectedMarkdownText) {
            const ExternalChangeChoice choice = externalChangeChoice
                ? *externalChangeChoice
                : (externalChangePrompt ? externalChangePrompt(fileName) : ExternalChangeChoice::cancel);
            switch (choice) {
            case ExternalChangeChoice::saveBoth:
                saveAsCopy = true;
                break;
            case ExternalChangeChoice::useDisk:
                setOriginalSelectedMarkdownText(disk);
                setSelectedMarkdownText(disk);
                setEditorSaveFailureMessage(std::nullopt);
                setStatus(CaptureStatus::analyzed(QStringLiteral("Reloaded ") + fileName + QStringLiteral(" from disk")));
                scheduleRecoverySnapshot();
                return true;
            case ExternalChangeChoice::keepMine:
                break;
            case ExternalChangeChoice::cancel:
                setStatus(CaptureStatus::validation(QStringLiteral("Save cancelled \u2014 ") + fileName
                                                    + QStringLiteral(" changed on disk.")));
                return false;
            }
        }
    }

    if (m_autosaveTimer)
        m_autosaveTimer->stop();
    setMarkdownFileSaving(true);
    setEditorSaveFailureMessage(std::nullopt);
    QString target = node.url;
    if (saveAsCopy) {
        const auto copy = cindral::MarkdownFilenamePolicy::uniqueURL(
            QFileInfo(node.url).completeBaseName(), QFileInfo(node.url).absolutePath(),
            [](const QString& path) { return QFileInfo::exists(path); });
        if (!copy) {
            setMarkdownFileSaving(false);
            const QString message = QStringLiteral("No free name for a copy of ") + fileName;
            setEditorSaveFailureMessage(message);
            setStatus(CaptureStatus::failure(message));
            return false;
        }
        target = *copy;
        expectation = std::nullopt;
    }
    const auto outcome = vaultFileOperator().checkedWriteText(live, target, [&](const std::optional<QString>& existing) {
        if (!expectation)
            return existing ? CoordinatedCheckedWriteDecision::refuse : CoordinatedCheckedWriteDecision::write;
        return existing && *existing == *expectation ? CoordinatedCheckedWriteDecision::write
                                                     : CoordinatedCheckedWriteDecision::refuse;
    });
    if (outcome && outcome->decision != CoordinatedCheckedWriteDecision::write) {
        setMarkdownFileSaving(false);
        setStatus(CaptureStatus::validation(changedWhileSavingMessage(QFileInfo(target).fileName())));
        return false;
    }
    if (!outcome || outcome->writtenText != live) {
        setMarkdownFileSaving(false);
        const QString message = outcome ? QStringLiteral("The file \u201C") + QFileInfo(target).fileName()
                + QStringLiteral("\u201D was written but reads back differently.")
                                        : outcome.error().message();
        setEditorSaveFailureMessage(message);
        setStatus(CaptureStatus::failure(message));
        return false;
    }

    VaultFileNode saved;
    saved.id = QFileInfo(target).absoluteFilePath();
    saved.name = QFileInfo(target).fileName();
    saved.relativePath = vault ? VaultFileBrowserService::relativePath(saved.id, vault->url) : saved.name;
    saved.url = saved.id;
    saved.kind = VaultFileKind::markdown;
    saved.modifiedAt = now();
    setOriginalSelectedMarkdownText(live);
    setSelectedMarkdownFile(saved);
    setSelectedMarkdownTabID(saved.id);
    setMarkdownFileSaving(false);
    setLastFileURL(QUrl::fromLocalFile(saved.id));
    setLastMarkdownSaveAt(now());
    const QString label = vault ? QFileInfo(vault->url).fileName() + QStringLiteral(" / ") + saved.relativePath : saved.id;
    setStatus(CaptureStatus::analyzed(QStringLiteral("Saved ") + label));
    if (saveAsCopy && vault && m_vaults.selectedVaultID == vault->id)
        refreshSelectedVaultFileTree();
    scheduleRecoverySnapshot();
    return true;
}

bool CaptureStore::isAutosavePending() const
{
    return m_autosaveTimer && m_autosaveTimer->isActive();
}

void CaptureStore::scheduleAutosave()
{
    if (!m_autosaveTimer) {
        m_autosaveTimer = singleShotTimer(this, autosaveDelayMs);
        connect(m_autosaveTimer, &QTimer::timeout, this, &CaptureStore::runAutosave);
        // Turning autosave off drops the pending one.
        connect(this, &CaptureStore::editorPreferencesChanged, this, [this] {
            if (!m_editorPreferences.isAutosaveEnabled)
                m_autosaveTimer->stop();
        });
    }
    m_autosaveTimer->stop();
    if (!m_editorPreferences.isAutosaveEnabled || !hasUnsavedSelectedNoteChanges())
        return;
    m_autosaveTimer->start();
}

void CaptureStore::flushPendingAutosave(bool switchingTabs)
{
    if (m_autosaveTimer)
        m_autosaveTimer->stop();
    if (!m_editorPreferences.isAutosaveEnabled || m_saving.isMarkdownFileSaving)
        return;
    if (hasUnsavedSelectedNoteChanges())
        saveSelectedMarkdownFile(switchingTabs);
}

bool CaptureStore::runAutosave()
{
    if (!m_editorPreferences.isAutosaveEnabled || m_saving.isMarkdownFileSaving || !hasUnsavedSelectedNoteChanges())
        return false;
    const QString text = m_editorSelection.selectedMarkdownText;
    if (cindral::NoteEncryption::isEncrypted(text)) {
        setStatus(CaptureStatus::failure(envelopeRefusal()));
        setEditorSaveFailureMessage(envelopeRefusal());
        return false;
    }
    const QString path = m_editorSelection.selectedMarkdownFile->url;
    const QString savedText = m_editorSelection.originalSelectedMarkdownText;
    setMarkdownFileSaving(true);
    setEditorSaveFailureMessage(std::nullopt);
    // The write runs off the main thread so that typing never waits for the disk.
    QPointer<CaptureStore> self(this);
    const SystemCoordinatedVaultFileOperator* files = m_vaultFileOperator.get();
    QThreadPool::globalInstance()->start([self, files, text, path, savedText] {
        const AutosaveOutcome outcome = autosaveWrite(*files, text, path, savedText);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, outcome, path] {
                if (!self)
                    return;
                CaptureStore& store = *self;
                store.setMarkdownFileSaving(false);
                const bool stillSelected =
                    store.m_editorSelection.selectedMarkdownFile && store.m_editorSelection.selectedMarkdownFile->url == path;
                switch (outcome.kind) {
                case AutosaveOutcome::Kind::failed:
                    store.setStatus(CaptureStatus::failure(QStringLiteral("Autosave failed: ") + outcome.error));
                    if (stillSelected)
                        store.setEditorSaveFailureMessage(outcome.error);
                    break;
                case AutosaveOutcome::Kind::refused:
                    if (stillSelected)
                        store.setStatus(CaptureStatus::validation(changedWhileSavingMessage(QFileInfo(path).fileName())));
                    break;
                case AutosaveOutcome::Kind::saved:
                    if (stillSelected) {
                        store.setOriginalSelectedMarkdownText(outcome.savedText);
                        store.setLastMarkdownSaveAt(store.now());
                        store.scheduleRecoverySnapshot();
                        // Typed during the write: still dirty, so go again.
                        if (store.hasUnsavedSelectedNoteChanges())
                            store.scheduleAutosave();
                    }
                    break;
                }
                emit store.autosaveFinished(outcome.kind == AutosaveOutcome::Kind::saved);
            },
            Qt::QueuedConnection);
    });
    return true;
}

std::optional<cindral::RecoverableBuffer> CaptureStore::selectedNoteRecoverableBuffer() const
{
    const auto& file = m_editorSelection.selectedMarkdownFile;
    if (!file)
        return std::nullopt;
    const QString text = m_saving.recoveryTextOverrides.value(file->url, m_editorSelection.selectedMarkdownText);
    if (text == m_editorSelection.originalSelectedMarkdownText)
        return std::nullopt;
    cindral::RecoverableBuffer buffer;
    buffer.id = m_editorSelection.selectedMarkdownTabID.value_or(file->url);
    buffer.title = currentNoteTitle();
    buffer.originalPath = file->url;
    if (const auto folder = shownNoteVaultFolder())
        buffer.vaultPath = *folder;
    buffer.text = text;
    buffer.updatedAt = now();
    buffer.selectionLocation = m_editorSelection.selectedMarkdownSelection.location;
    buffer.selectionLength = m_editorSelection.selectedMarkdownSelection.length;
    buffer.kind = cindral::RecoverableBufferKind::markdownTab;
    return buffer;
}

void CaptureStore::scheduleRecoverySnapshot()
{
    if (!m_recoverySnapshotTimer) {
        m_recoverySnapshotTimer = singleShotTimer(this, recoverySnapshotDelayMs);
        connect(m_recoverySnapshotTimer, &QTimer::timeout, this, &CaptureStore::writeRecoverySnapshot);
    }
    m_recoverySnapshotTimer->start();
}

void CaptureStore::scheduleRecoveryOverrideSnapshot()
{
    if (!m_recoveryOverrideSnapshotTimer) {
        m_recoveryOverrideSnapshotTimer = singleShotTimer(this, recoverySnapshotDelayMs);
        connect(m_recoveryOverrideSnapshotTimer, &QTimer::timeout, this, &CaptureStore::writeRecoverySnapshot);
    }
    // Not restarted: reports that never pause still get a snapshot.
    if (!m_recoveryOverrideSnapshotTimer->isActive())
        m_recoveryOverrideSnapshotTimer->start();
}

bool CaptureStore::writeRecoverySnapshot()
{
    cindral::RecoveryJournal* journal = recoveryJournal();
    if (!journal)
        return false;
    // Overrides of notes no longer shown are dropped.
    const auto& file = m_editorSelection.selectedMarkdownFile;
    for (auto it = m_saving.recoveryTextOverrides.begin(); it != m_saving.recoveryTextOverrides.end();) {
        if (!file || it.key() != file->url)
            it = m_saving.recoveryTextOverrides.erase(it);
        else
            ++it;
    }
    QList<cindral::RecoverableBuffer> buffers;
    if (const auto selected = selectedNoteRecoverableBuffer())
        buffers.append(*selected);
    for (const cindral::RecoverableBuffer& buffer : std::as_const(m_saving.standaloneEditorBuffers))
        buffers.append(buffer);
    return journal->snapshot(buffers);
}

void CaptureStore::recordStandaloneEditorBuffer(const QString& bufferID, const QString& filePath, const QString& text,
                                                const QString& savedText, const std::optional<QString>& vaultPath)
{
    if (text == savedText) {
        if (m_saving.standaloneEditorBuffers.remove(bufferID) > 0)
            scheduleRecoverySnapshot();
        return;
    }
    cindral::RecoverableBuffer buffer;
    buffer.id = bufferID;
    buffer.title = QFileInfo(filePath).completeBaseName();
    buffer.originalPath = filePath;
    buffer.vaultPath = vaultPath;
    buffer.text = text;
    buffer.updatedAt = now();
    buffer.kind = cindral::RecoverableBufferKind::markdownTab;
    m_saving.standaloneEditorBuffers.insert(bufferID, buffer);
    scheduleRecoverySnapshot();
}

void CaptureStore::releaseStandaloneEditorFile(const QString& filePath)
{
    m_saving.standaloneEditorOpenIDs.remove(filePath);
}

void CaptureStore::recordCleanShutdownForRecovery()
{
    if (m_recoverySnapshotTimer)
        m_recoverySnapshotTimer->stop();
    const bool unsaved = !m_saving.standaloneEditorBuffers.isEmpty() || selectedNoteRecoverableBuffer().has_value();
    if (!m_pendingRecoveredBuffers.isEmpty())
        return;
    if (unsaved) {
        writeRecoverySnapshot();
        return;
    }
    if (cindral::RecoveryJournal* journal = recoveryJournal())
        journal->recordCleanShutdown();
}

void CaptureStore::discardRecoveredBuffers()
{
    offerRecoveredBuffers({});
    if (cindral::RecoveryJournal* journal = recoveryJournal())
        journal->clear();
}

void CaptureStore::recordLaunchIfNeeded()
{
    if (m_didRecordLaunch)
        return;
    m_didRecordLaunch = true;
    const cindral::PerfBudgets::Sample sample = cindral::PerfBudgets::launchSample(m_launchStart, now());
    qCInfo(lcEditorSession).noquote() << "launch" << sample.durationMs << "ms";
    updateDiagnostics([&](DiagnosticsState& diagnostics) { diagnostics.perfSamples.append(sample); });
}
