#include "Views/Editor/SplitScrollSync.h"

#include "Views/Editor/CodeMirrorEditorCoordinator.h"

void SplitScrollSync::forwardScroll(const QString& documentToken, CodeMirrorPaneRole from, double position,
                                    double anchor)
{
    CodeMirrorEditorCoordinator* target = from == CodeMirrorPaneRole::source ? previewCoordinator.data()
                                                                              : sourceCoordinator.data();
    if (!target || !target->isLoaded() || target->documentKey() != documentToken)
        return;
    target->applySplitScroll(documentToken, position, anchor);
}
