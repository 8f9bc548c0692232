#pragma once

#include "Foundation/RawValueEnum.h"

#include <QString>

#include <array>
#include <utility>

namespace cindral {

// What a capture is; the composer offers the cases in this order.
enum class CaptureObjectType { note, task, decision, question, source, meeting };

template <>
struct RawValues<CaptureObjectType> {
    static constexpr std::array table{
        std::pair{CaptureObjectType::note, "note"},         std::pair{CaptureObjectType::task, "task"},
        std::pair{CaptureObjectType::decision, "decision"}, std::pair{CaptureObjectType::question, "question"},
        std::pair{CaptureObjectType::source, "source"},     std::pair{CaptureObjectType::meeting, "meeting"},
    };
};

namespace CaptureObjectTypes {
// The raw value with its first letter upper-cased: "Note", "Task", ...
QString title(CaptureObjectType type);
} // namespace CaptureObjectTypes

} // namespace cindral
