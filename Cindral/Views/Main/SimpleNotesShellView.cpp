#include "Views/Main/SimpleNotesShellView.h"

#include "Stores/CaptureStore.h"
#include "Views/Main/NoteEditorPane.h"

#include <QHeaderView>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

void addNodes(QTreeWidgetItem* parent, QTreeWidget* tree, const QList<VaultFileNode>& nodes)
{
    for (const VaultFileNode& node : nodes) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, node.displayName());
        item->setData(0, SimpleNotesShellView::pathRole, node.url);
        item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<int>(node.kind)));
        item->setToolTip(0, node.relativePath);
        if (node.kind == VaultFileKind::folder)
            addNodes(item, tree, node.children);
    }
}

const VaultFileNode* findNode(const QList<VaultFileNode>& nodes, const QString& path)
{
    for (const VaultFileNode& node : nodes) {
        if (node.url == path)
            return &node;
        if (const VaultFileNode* found = findNode(node.children, path))
            return found;
    }
    return nullptr;
}

} // namespace

SimpleNotesShellView::SimpleNotesShellView(CaptureStore& store, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
{
    setObjectName(QStringLiteral("simpleNotesShell"));
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_tree = new QTreeWidget(m_splitter);
    m_tree->setObjectName(QStringLiteral("vaultFileTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->header()->setStretchLastSection(true);
    m_editor = new NoteEditorPane(store, m_splitter);
    m_splitter->addWidget(m_tree);
    m_splitter->addWidget(m_editor);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({260, 800});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);

    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (!m_following)
            itemChosen(current);
    });
    connect(&m_store, &CaptureStore::vaultsChanged, this, &SimpleNotesShellView::reloadTree);
    connect(&m_store, &CaptureStore::editorSelectionChanged, this, &SimpleNotesShellView::followSelectedNote);
    reloadTree();
}

QTreeWidgetItem* SimpleNotesShellView::itemForPath(const QString& path) const
{
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        if ((*it)->data(0, pathRole).toString() == path)
            return *it;
    }
    return nullptr;
}

void SimpleNotesShellView::reloadTree()
{
    const std::optional<TarvelVault> vault = m_store.selectedVault();
    if (!vault) {
        m_listedVaultID.clear();
        m_tree->clear();
        return;
    }
    if (!m_store.vaultsState().vaultFileTreesByVaultID.contains(vault->id)) {
        // Lands back here through the change signal.
        m_store.refreshSelectedVaultFileTree();
        return;
    }
    const QList<VaultFileNode> tree = m_store.vaultsState().vaultFileTreesByVaultID.value(vault->id);
    m_following = true;
    m_tree->clear();
    addNodes(nullptr, m_tree, tree);
    m_listedVaultID = vault->id;
    m_following = false;
    followSelectedNote();
}

void SimpleNotesShellView::itemChosen(QTreeWidgetItem* item)
{
    const std::optional<TarvelVault> vault = m_store.selectedVault();
    if (!item || !vault)
        return;
    const QString path = item->data(0, pathRole).toString();
    const VaultFileNode* node = findNode(m_store.vaultsState().vaultFileTreesByVaultID.value(vault->id), path);
    if (!node || node->kind == VaultFileKind::folder)
        return;
    m_store.openVaultFileNode(*node, *vault);
    // A refused open (unsaved text) puts the tree back on the shown note,
    // once the view has finished changing its current item.
    QMetaObject::invokeMethod(this, &SimpleNotesShellView::followSelectedNote, Qt::QueuedConnection);
}

void SimpleNotesShellView::followSelectedNote()
{
    const auto& file = m_store.editorSelection().selectedMarkdownFile;
    QTreeWidgetItem* item = file ? itemForPath(file->url) : nullptr;
    if (item == m_tree->currentItem())
        return;
    m_following = true;
    m_tree->setCurrentItem(item);
    m_following = false;
}

void SimpleNotesShellView::setFileTreeVisible(bool visible)
{
    m_tree->setVisible(visible);
}

bool SimpleNotesShellView::isFileTreeVisible() const
{
    return !m_tree->isHidden();
}
