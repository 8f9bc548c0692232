#pragma once

#include "Foundation/RawValueEnum.h"

namespace cindral {

enum class ResearchUsageScope { all, cited, uncited };
enum class ResearchSourceKindFilter { any, articles, books, web };
enum class ResearchAttentionSourceFilter { none, missingMetadata, duplicateCiteKeys };

// The library workspace's filter: three independent choices. The default is
// the neutral value a reset returns to.
struct ResearchLibraryFilterState {
    ResearchUsageScope usageScope = ResearchUsageScope::all;
    ResearchSourceKindFilter sourceKind = ResearchSourceKindFilter::any;
    ResearchAttentionSourceFilter attention = ResearchAttentionSourceFilter::none;

    bool operator==(const ResearchLibraryFilterState&) const = default;
};

template <>
struct RawValues<ResearchUsageScope> {
    static constexpr std::array<std::pair<ResearchUsageScope, const char*>, 3> table{{
        {ResearchUsageScope::all, "all"},
        {ResearchUsageScope::cited, "cited"},
        {ResearchUsageScope::uncited, "uncited"},
    }};
};

template <>
struct RawValues<ResearchSourceKindFilter> {
    static constexpr std::array<std::pair<ResearchSourceKindFilter, const char*>, 4> table{{
        {ResearchSourceKindFilter::any, "any"},
        {ResearchSourceKindFilter::articles, "articles"},
        {ResearchSourceKindFilter::books, "books"},
        {ResearchSourceKindFilter::web, "web"},
    }};
};

template <>
struct RawValues<ResearchAttentionSourceFilter> {
    static constexpr std::array<std::pair<ResearchAttentionSourceFilter, const char*>, 3> table{{
        {ResearchAttentionSourceFilter::none, "none"},
        {ResearchAttentionSourceFilter::missingMetadata, "missingMetadata"},
        {ResearchAttentionSourceFilter::duplicateCiteKeys, "duplicateCiteKeys"},
    }};
};

} // namespace cindral
