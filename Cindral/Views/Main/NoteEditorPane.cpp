#include "Views/Main/NoteEditorPane.h"

#include "Stores/CaptureStore.h"
#include "Views/Editor/CodeMirrorEditorCoordinator.h"
#include "Views/Editor/CodeMirrorEditorView.h"

#include <QFileInfo>
#include <QLabel>
#include <QStackedLayout>

NoteEditorPane::NoteEditorPane(CaptureStore& store, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
{
    setObjectName(QStringLiteral("noteEditorPane"));
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_placeholder = new QLabel(tr("Select a note to start writing."), this);
    m_placeholder->setAlignment(Qt::AlignCenter);
    m_placeholder->setObjectName(QStringLiteral("noteEditorPlaceholder"));
    m_stack->addWidget(m_placeholder);
    connect(&m_store, &CaptureStore::editorSelectionChanged, this, &NoteEditorPane::storeChanged);
    storeChanged();
}

NoteEditorPane::~NoteEditorPane() = default;

CodeMirrorEditorView* NoteEditorPane::editorView() const
{
    return m_editor.data();
}

void NoteEditorPane::createEditor()
{
    CodeMirrorEditorInputs inputs;
    m_editor = new CodeMirrorEditorView(inputs, this);
    m_editor->setObjectName(QStringLiteral("noteEditor"));
    m_stack->addWidget(m_editor);

    CaptureStore* store = &m_store;
    connect(m_editor, &CodeMirrorEditorView::textChanged, this, [this](const QString& text) {
        if (!m_applyingStore)
            m_store.editorTextChanged(text);
    });
    EditorCoordinatorCallbacks& callbacks = m_editor->coordinator()->callbacks;
    QPointer<CodeMirrorEditorView> editor(m_editor);
    // Only the shown note is open here; a late commit for another one has
    // no buffer to go to.
    callbacks.isOpenDocument = [this](const QString& token) { return m_shownPath && *m_shownPath == token; };
    callbacks.onCommitEditsForOtherDocument = [this](const QString& token, const QString& text) {
        if (m_shownPath && *m_shownPath == token && m_editor)
            m_editor->setText(text);
    };
    callbacks.onSelectionChange = [store](qint64 from, qint64 to, const QString&) {
        store->setSelectedMarkdownSelection({qMin(from, to), qAbs(to - from)});
    };
    callbacks.onRecoverySnapshot = [store](const QString& text) { store->recordRecoveryText(text); };
    callbacks.openWikiLink = [store](const QString& target) { store->openWikiLink(target); };
    callbacks.createNote = [store](const QString& title) { store->createNoteFromLink(title, {}); };
    const auto openExisting = [store](const QString& path) {
        if (QFileInfo(path).isFile())
            store->openMarkdownNote(path);
    };
    callbacks.onOpenNotePath = openExisting;
    callbacks.openTagNote = openExisting;
}

void NoteEditorPane::storeChanged()
{
    const auto& selection = m_store.editorSelection();
    if (!selection.selectedMarkdownFile) {
        m_shownPath.reset();
        m_stack->setCurrentWidget(m_placeholder);
        return;
    }
    const QString path = selection.selectedMarkdownFile->url;
    const bool sameNote = m_shownPath && *m_shownPath == path;
    if (!m_editor) {
        // The web view is made inside a shown window only; a hidden pane
        // catches up when it is shown.
        if (!isVisible())
            return;
        createEditor();
    }
    // The page's own edits arrive here too: only a text the store changed
    // by itself goes back to the page.
    if (sameNote && m_editor->text() == selection.selectedMarkdownText)
        return;
    m_shownPath = path;
    m_applyingStore = true;
    m_editor->setText(selection.selectedMarkdownText);
    m_applyingStore = false;
    m_stack->setCurrentWidget(m_editor);
    if (!loadsPage)
        return;
    CodeMirrorEditorInputs inputs;
    inputs.documentKey = path;
    inputs.baseDirectory = QFileInfo(path).absolutePath();
    inputs.vaultDirectory = m_store.shownNoteVaultFolder();
    m_editor->update(inputs);
}

void NoteEditorPane::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_editor)
        storeChanged();
}
