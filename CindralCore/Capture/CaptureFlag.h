#pragma once

#include "Foundation/RawValueEnum.h"

#include <QHashFunctions>
#include <QString>

#include <array>
#include <utility>

namespace cindral {

// A marker a capture carries besides its type; a capture holds a set of them.
enum class CaptureFlag { followUp, blocker, waiting, important };

template <>
struct RawValues<CaptureFlag> {
    static constexpr std::array table{
        std::pair{CaptureFlag::followUp, "followUp"},
        std::pair{CaptureFlag::blocker, "blocker"},
        std::pair{CaptureFlag::waiting, "waiting"},
        std::pair{CaptureFlag::important, "important"},
    };
};

namespace CaptureFlags {
// Fixed titles: "Follow-up", "Blocker", "Waiting", "Important".
QString title(CaptureFlag flag);
} // namespace CaptureFlags

inline size_t qHash(CaptureFlag flag, size_t seed = 0) noexcept
{
    return ::qHash(int(flag), seed);
}

} // namespace cindral
