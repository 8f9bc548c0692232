#pragma once

#include "Foundation/RawValueEnum.h"

namespace cindral {

// The typographic preset of a paginated export.
enum class NoteExportPDFStylePreset { compact, academic, readable, largePrint };

template <>
struct RawValues<NoteExportPDFStylePreset> {
    static constexpr std::array<std::pair<NoteExportPDFStylePreset, const char*>, 4> table{{
        {NoteExportPDFStylePreset::compact, "compact"},
        {NoteExportPDFStylePreset::academic, "academic"},
        {NoteExportPDFStylePreset::readable, "readable"},
        {NoteExportPDFStylePreset::largePrint, "largePrint"},
    }};
};

} // namespace cindral
