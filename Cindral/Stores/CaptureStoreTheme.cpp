// What the window appearance policy reads of the stored appearance.
#include "Stores/CaptureStore.h"

cindral::TarvelInkSet CaptureStore::inkSetSelection() const
{
    return cindral::TarvelInkSet::fromRawValue(m_appearance.inkSetSelection).value_or(cindral::TarvelInkSet());
}

cindral::TarvelEditorPaperStyle CaptureStore::editorPaperStyle() const
{
    return cindral::TarvelEditorPaperStyle::fromRawValue(m_appearance.editorPaperStyle)
        .value_or(cindral::TarvelEditorPaperStyle());
}
