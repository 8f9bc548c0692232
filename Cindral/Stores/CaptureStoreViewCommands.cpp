// What the View menu changes in the store: the Rovovezuv inspector and focus writing.
#include "Stores/CaptureStore.h"

void CaptureStore::setRovovezuvInspectorPresented(bool presented)
{
    if (presented)
        setActiveInspectorDock(InspectorDock::rovovezuv);
    else if (m_panels.activeInspectorDock == InspectorDock::rovovezuv)
        setActiveInspectorDock(InspectorDock::none);
}

void CaptureStore::enterFocusWritingMode()
{
    if (m_editorSelection.hasSelectedMarkdownFile)
        setFocusWritingMode(true);
}
