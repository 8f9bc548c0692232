#pragma once

#include <QString>

// Editor commands of the Edit menu that only the editor page knows.
enum class EditorTextAction {
    goToLine,
    selectNextOccurrence,
    selectAllOccurrences,
    showLintPanel,
    nextLintDiagnostic,
    previousLintDiagnostic,
    deleteLine,
};

namespace EditorTextActions {

// The call run in the editor page, e.g. "goToLine()".
QString scriptCall(EditorTextAction action);

} // namespace EditorTextActions
