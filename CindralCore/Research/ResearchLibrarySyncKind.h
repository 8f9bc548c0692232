#pragma once

#include "Foundation/RawValueEnum.h"

namespace cindral {

// What the watched BibTeX library is doing, or what its last reload found.
enum class ResearchLibrarySyncKind {
    idle,
    watching,
    reloading,
    synced,
    fileMissing,
    parseFailed,
    staleFile,
    newReferences,
    removedReferences,
    citeKeysChanged,
};

template <>
struct RawValues<ResearchLibrarySyncKind> {
    static constexpr std::array<std::pair<ResearchLibrarySyncKind, const char*>, 10> table{{
        {ResearchLibrarySyncKind::idle, "idle"},
        {ResearchLibrarySyncKind::watching, "watching"},
        {ResearchLibrarySyncKind::reloading, "reloading"},
        {ResearchLibrarySyncKind::synced, "synced"},
        {ResearchLibrarySyncKind::fileMissing, "fileMissing"},
        {ResearchLibrarySyncKind::parseFailed, "parseFailed"},
        {ResearchLibrarySyncKind::staleFile, "staleFile"},
        {ResearchLibrarySyncKind::newReferences, "newReferences"},
        {ResearchLibrarySyncKind::removedReferences, "removedReferences"},
        {ResearchLibrarySyncKind::citeKeysChanged, "citeKeysChanged"},
    }};
};

} // namespace cindral
