#include "App/StandaloneEditorWindow.h"

#include <QLabel>
#include <QVBoxLayout>

StandaloneEditorWindow::StandaloneEditorWindow(std::optional<EditorWindowRequest> request, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_request(std::move(request))
    , m_bridge(new StandaloneEditorWindowBridge(this))
    , m_content(new QWidget(this))
{
    setObjectName(QStringLiteral("TarvelMarkdownEditorWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_content);
    if (m_request) {
        setWindowTitle(m_request->title);
        setWindowFilePath(m_request->filePath);
    } else {
        setWindowTitle(QStringLiteral("Markdown Editor"));
        auto* contentLayout = new QVBoxLayout(m_content);
        auto* placeholder = new QLabel(tr("No Markdown file"), m_content);
        placeholder->setAlignment(Qt::AlignCenter);
        contentLayout->addWidget(placeholder);
    }
    m_bridge->attach(this);
    resize(900, 700);
}
