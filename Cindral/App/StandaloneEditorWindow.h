#pragma once

#include "App/StandaloneEditorWindowRegistry.h"
#include "Models/EditorWindowRequest.h"

#include <QWidget>

#include <optional>

// A window of its own for one Markdown file (or the empty placeholder when
// opened without a file). The editor content fills `contentArea()`.
class StandaloneEditorWindow : public QWidget {
    Q_OBJECT
public:
    explicit StandaloneEditorWindow(std::optional<EditorWindowRequest> request, QWidget* parent = nullptr);

    const std::optional<EditorWindowRequest>& request() const { return m_request; }
    StandaloneEditorWindowBridge& bridge() { return *m_bridge; }
    QWidget* contentArea() const { return m_content; }

private:
    std::optional<EditorWindowRequest> m_request;
    StandaloneEditorWindowBridge* m_bridge;
    QWidget* m_content;
};
