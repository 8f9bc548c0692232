// The selected note: its tab, file, live text and selection, and the flags
// derived from them.
#include "Stores/CaptureStore.h"

void CaptureStore::setSelectedMarkdownTabID(const std::optional<QString>& tabID)
{
    // Handing the held selection back to the tab belongs to the editor
    // session, which listens for this change.
    assign(m_editorSelection.selectedMarkdownTabID, tabID, &CaptureStore::editorSelectionChanged);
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
