#include "App/EditorFindAction.h"

namespace EditorFindActions {

QString scriptCall(EditorFindAction action)
{
    switch (action) {
    case EditorFindAction::showFind:
        return QStringLiteral("openFind(false)");
    case EditorFindAction::findNext:
        return QStringLiteral("findNext()");
    case EditorFindAction::findPrevious:
        return QStringLiteral("findPrevious()");
    case EditorFindAction::replaceAll:
        return QStringLiteral("replaceAll()");
    case EditorFindAction::replace:
    case EditorFindAction::replaceAndFind:
        return QStringLiteral("replaceNext()");
    case EditorFindAction::useSelectionForFind:
        return QStringLiteral("findUseSelection()");
    case EditorFindAction::showReplace:
        return QStringLiteral("openFind(true)");
    case EditorFindAction::jumpToSelection:
        return QStringLiteral("jumpToSelection()");
    }
    return {};
}

int nativeFindPanelTag(EditorFindAction action)
{
    switch (action) {
    case EditorFindAction::showReplace:
        return 12;
    default:
        return static_cast<int>(action) + 1;
    }
}

} // namespace EditorFindActions
