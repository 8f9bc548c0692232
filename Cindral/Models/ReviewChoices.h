#pragma once

#include "Models/RawValueEnum.h"

// The period the review surfaces show.
enum class ReviewScope { today, week, month };

// The period the Rovovezuv workspace shows; `vault` is the whole vault.
enum class RovovezuvDisplayMode { vault, today, week, month };

template <>
struct cindral::RawValues<ReviewScope> {
    static constexpr std::array<std::pair<ReviewScope, const char*>, 3> table{{
        {ReviewScope::today, "today"},
        {ReviewScope::week, "week"},
        {ReviewScope::month, "month"},
    }};
};

template <>
struct cindral::RawValues<RovovezuvDisplayMode> {
    static constexpr std::array<std::pair<RovovezuvDisplayMode, const char*>, 4> table{{
        {RovovezuvDisplayMode::vault, "vault"},
        {RovovezuvDisplayMode::today, "today"},
        {RovovezuvDisplayMode::week, "week"},
        {RovovezuvDisplayMode::month, "month"},
    }};
};

// The areas of the Rovovezuv workspace, in the order it shows them.
enum class RovovezuvWorkspaceArea { themes, reflect };

template <>
struct cindral::RawValues<RovovezuvWorkspaceArea> {
    static constexpr std::array<std::pair<RovovezuvWorkspaceArea, const char*>, 2> table{{
        {RovovezuvWorkspaceArea::themes, "themes"},
        {RovovezuvWorkspaceArea::reflect, "reflect"},
    }};
};
