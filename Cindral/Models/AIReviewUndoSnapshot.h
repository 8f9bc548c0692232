#pragma once

#include "Models/AIReviewSuggestion.h"

#include <QList>
#include <QString>

#include <optional>

// The state before an AI Review edit, restored together by one undo.
struct AIReviewUndoSnapshot {
    std::optional<QString> tabID;
    QString text;
    QList<AIReviewSuggestion> suggestions;
    QString message;

    bool operator==(const AIReviewUndoSnapshot&) const = default;
};
