#pragma once

#include "Foundation/RawValueEnum.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace cindral {

// One attention signal Rovovezuv found in the notes.
struct RovovezuvSignal {
    enum class Kind { neglectedPriority, unresolvedDecision, commitmentWithoutTask, repeatedQuestion };

    QString id;
    Kind kind = Kind::neglectedPriority;
    QString title;
    QString why;
    std::optional<QString> askQuestion;
    std::optional<QString> sourceURL; // the note's file
    QString sourceTitle;
    QDateTime createdAt;

    bool operator==(const RovovezuvSignal&) const = default;
};

template <>
struct RawValues<RovovezuvSignal::Kind> {
    static constexpr std::array<std::pair<RovovezuvSignal::Kind, const char*>, 4> table{{
        {RovovezuvSignal::Kind::neglectedPriority, "neglectedPriority"},
        {RovovezuvSignal::Kind::unresolvedDecision, "unresolvedDecision"},
        {RovovezuvSignal::Kind::commitmentWithoutTask, "commitmentWithoutTask"},
        {RovovezuvSignal::Kind::repeatedQuestion, "repeatedQuestion"},
    }};
};

} // namespace cindral
