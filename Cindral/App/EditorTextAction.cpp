#include "App/EditorTextAction.h"

namespace EditorTextActions {

QString scriptCall(EditorTextAction action)
{
    switch (action) {
    case EditorTextAction::goToLine:
        return QStringLiteral("goToLine()");
    case EditorTextAction::selectNextOccurrence:
        return QStringLiteral("selectNextOccurrence()");
    case EditorTextAction::selectAllOccurrences:
        return QStringLiteral("selectAllOccurrences()");
    case EditorTextAction::showLintPanel:
        return QStringLiteral("openLintPanel()");
    case EditorTextAction::nextLintDiagnostic:
        return QStringLiteral("nextLintDiagnostic()");
    case EditorTextAction::previousLintDiagnostic:
        return QStringLiteral("previousLintDiagnostic()");
    case EditorTextAction::deleteLine:
        return QStringLiteral("deleteCurrentLine()");
    }
    return {};
}

} // namespace EditorTextActions
