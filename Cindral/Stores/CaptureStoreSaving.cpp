// Saving state of the selected note, its integrity issues and the caches
// over its live text.
#include "Stores/CaptureStore.h"

#include <QFileInfo>
#include <QRegularExpression>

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
