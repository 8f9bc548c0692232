#pragma once

#include "Models/RawValueEnum.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

// One AI Review suggestion tied to exact text of the note (UTF-16 range).
struct AIReviewSuggestion {
    QUuid id = QUuid::createUuid();
    QString title;
    QString rationale;
    QString kind;
    QString originalText;
    QString replacementText;
    qint64 rangeLocation = 0;
    qint64 rangeLength = 0;
    QDateTime createdAt;

    bool operator==(const AIReviewSuggestion&) const = default;
};

// What an AI Review reads: the selection or the whole note.
enum class AIReviewScope { selection, wholeNote };

template <>
struct cindral::RawValues<AIReviewScope> {
    static constexpr std::array<std::pair<AIReviewScope, const char*>, 2> table{{
        {AIReviewScope::selection, "selection"},
        {AIReviewScope::wholeNote, "wholeNote"},
    }};
};
