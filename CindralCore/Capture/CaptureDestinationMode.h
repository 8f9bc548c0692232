#pragma once

#include "Foundation/RawValueEnum.h"

#include <array>
#include <utility>

namespace cindral {

// Where quick captures are written: one month file, the day's daily note,
// or a file of their own.
enum class CaptureDestinationMode { monthlyLog, dailyNote, perCaptureFile };

template <>
struct RawValues<CaptureDestinationMode> {
    using M = CaptureDestinationMode;
    static constexpr std::array table{
        std::pair{M::monthlyLog, "monthlyLog"},
        std::pair{M::dailyNote, "dailyNote"},
        std::pair{M::perCaptureFile, "perCaptureFile"},
    };
};

} // namespace cindral
