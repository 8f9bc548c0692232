#pragma once

#include <QString>

// The find commands of the Edit menu, in the order of the platform's
// find-panel actions.
enum class EditorFindAction {
    showFind,
    findNext,
    findPrevious,
    replaceAll,
    replace,
    replaceAndFind,
    useSelectionForFind,
    showReplace,
    jumpToSelection,
};

namespace EditorFindActions {

// The call run in the editor page, e.g. "openFind(false)".
QString scriptCall(EditorFindAction action);
// The find-panel action a native text view performs instead: the case's
// position plus 1 for the first seven, 12 (show the replace interface) for
// `showReplace`, and 9 for `jumpToSelection`.
int nativeFindPanelTag(EditorFindAction action);

} // namespace EditorFindActions
