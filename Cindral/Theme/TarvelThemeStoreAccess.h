#pragma once

#include "Design/TarvelEditorPaperStyle.h"
#include "Design/TarvelInkSet.h"

// What the appearance policy reads of the central store for an enrolled
// window. The store (a QObject) implements it; the policy holds the store
// through a QPointer, so a store that has gone is simply skipped.
class TarvelThemeStoreAccess {
public:
    virtual ~TarvelThemeStoreAccess() = default;
    virtual cindral::TarvelInkSet inkSetSelection() const = 0;
    virtual cindral::TarvelEditorPaperStyle editorPaperStyle() const = 0;
};
