#pragma once

#include "Views/Editor/EditorPagePayloads.h"

#include <QObject>
#include <QPointer>
#include <QString>

class CodeMirrorEditorCoordinator;

// Couples the source and preview panes of a split editor: a scroll of one
// pane scrolls the other when both show the same document. Holds the panes
// weakly; the view that shows the split keeps it.
class SplitScrollSync : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    QPointer<CodeMirrorEditorCoordinator> sourceCoordinator;
    QPointer<CodeMirrorEditorCoordinator> previewCoordinator;

    void forwardScroll(const QString& documentToken, CodeMirrorPaneRole from, double position, double anchor);
};
