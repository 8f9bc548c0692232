#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

class CaptureStore;
class CodeMirrorEditorView;
class QLabel;
class QStackedLayout;

// The main window's editor: the selected note of the store in the editor
// page. Edits from the page become the store's live text (which schedules
// autosave and recovery snapshots); a text the store changes on its own
// (another note, a reload from disk) goes to the page. The web view is made
// when the first note is shown.
class NoteEditorPane : public QWidget {
    Q_OBJECT
public:
    explicit NoteEditorPane(CaptureStore& store, QWidget* parent = nullptr);
    ~NoteEditorPane() override;

    // Nothing until a note was shown.
    CodeMirrorEditorView* editorView() const;
    // Off: the editor keeps its text binding and callbacks but never loads
    // its page (for hosts without a web engine).
    static inline bool loadsPage = true;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void storeChanged();
    void createEditor();

    CaptureStore& m_store;
    QStackedLayout* m_stack = nullptr;
    QLabel* m_placeholder = nullptr;
    QPointer<CodeMirrorEditorView> m_editor;
    std::optional<QString> m_shownPath;
    bool m_applyingStore = false;
};
