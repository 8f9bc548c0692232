#pragma once

#include <QWidget>

class CaptureStore;
class NoteEditorPane;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

// The notes application inside the main window: the selected vault's files
// on the left, the editor on the right. Choosing a note in the tree opens it
// through the store; the tree follows the store's selected note.
class SimpleNotesShellView : public QWidget {
    Q_OBJECT
public:
    // Tree items keep the node's path here.
    static constexpr int pathRole = Qt::UserRole + 1;

    explicit SimpleNotesShellView(CaptureStore& store, QWidget* parent = nullptr);

    QTreeWidget* fileTree() const { return m_tree; }
    NoteEditorPane* editorPane() const { return m_editor; }
    // The tree item of a path; nothing when the tree does not list it.
    QTreeWidgetItem* itemForPath(const QString& path) const;
    // Fills the tree from the store's file tree of the selected vault,
    // listing the vault first when the store holds no tree for it yet.
    void reloadTree();
    // The file tree column; the editor always shows.
    void setFileTreeVisible(bool visible);
    bool isFileTreeVisible() const;

private:
    void itemChosen(QTreeWidgetItem* item);
    void followSelectedNote();

    CaptureStore& m_store;
    QSplitter* m_splitter = nullptr;
    QTreeWidget* m_tree = nullptr;
    NoteEditorPane* m_editor = nullptr;
    QString m_listedVaultID;
    bool m_following = false;
};
