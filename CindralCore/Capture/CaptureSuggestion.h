#pragma once

#include "Capture/CaptureContextLink.h"
#include "Capture/CaptureFlag.h"
#include "Capture/CaptureObjectType.h"
#include "Foundation/RawValueEnum.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <optional>
#include <utility>

namespace cindral {

// One proposal found in capture text, accepted by the user one at a time.
struct CaptureSuggestion {
    enum class Kind { captureType, date, person, wikiLink, tag, flag };

    Kind kind = Kind::tag;
    // The label shown, such as "Task", "Tomorrow" or "Follow-up".
    QString title;
    // What the suggestion stands for, such as "task", "followUp" or "2026-12-18".
    QString value;
    std::optional<CaptureObjectType> captureType;
    std::optional<CaptureFlag> flag;
    // The context link accepting it adds (people, wiki links and tags).
    std::optional<CaptureContextLink> context;
    std::optional<QDateTime> date;

    // The kind's raw value, ":" and the value lower-cased; what the store
    // records when the user accepts the suggestion.
    QString id() const;
    bool operator==(const CaptureSuggestion&) const = default;
};

template <>
struct RawValues<CaptureSuggestion::Kind> {
    using K = CaptureSuggestion::Kind;
    static constexpr std::array table{
        std::pair{K::captureType, "captureType"}, std::pair{K::date, "date"}, std::pair{K::person, "person"},
        std::pair{K::wikiLink, "wikiLink"},       std::pair{K::tag, "tag"},   std::pair{K::flag, "flag"},
    };
};

} // namespace cindral
