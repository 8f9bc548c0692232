#pragma once

#include "Foundation/RawValueEnum.h"

namespace cindral {

// The two sections of research mode.
enum class ResearchSection { sources, readingRoom };

template <>
struct RawValues<ResearchSection> {
    static constexpr std::array<std::pair<ResearchSection, const char*>, 2> table{{
        {ResearchSection::sources, "sources"},
        {ResearchSection::readingRoom, "readingRoom"},
    }};
};

} // namespace cindral
