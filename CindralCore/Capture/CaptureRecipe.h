#pragma once

#include "Foundation/RawValueEnum.h"

#include <array>
#include <utility>

namespace cindral {

// The built-in capture recipes, in the order every list of them shows.
// Wherever one is stored, its raw value is.
enum class CaptureRecipe { quick, idea, decision, task, followUp, blocker, meeting, research, clientBrief, writer };

template <>
struct RawValues<CaptureRecipe> {
    using R = CaptureRecipe;
    static constexpr std::array table{
        std::pair{R::quick, "quick"},       std::pair{R::idea, "idea"},         std::pair{R::decision, "decision"},
        std::pair{R::task, "task"},         std::pair{R::followUp, "followUp"}, std::pair{R::blocker, "blocker"},
        std::pair{R::meeting, "meeting"},   std::pair{R::research, "research"}, std::pair{R::clientBrief, "clientBrief"},
        std::pair{R::writer, "writer"},
    };
};

} // namespace cindral
