#pragma once

#include "Foundation/RawValueEnum.h"

namespace cindral {

// The target format of a note export.
enum class NoteExportFormat { pdf, html, word, rtf, markdown, plainText, pptx, png, svg };

template <>
struct RawValues<NoteExportFormat> {
    static constexpr std::array<std::pair<NoteExportFormat, const char*>, 9> table{{
        {NoteExportFormat::pdf, "pdf"},
        {NoteExportFormat::html, "html"},
        {NoteExportFormat::word, "word"},
        {NoteExportFormat::rtf, "rtf"},
        {NoteExportFormat::markdown, "markdown"},
        {NoteExportFormat::plainText, "plainText"},
        {NoteExportFormat::pptx, "pptx"},
        {NoteExportFormat::png, "png"},
        {NoteExportFormat::svg, "svg"},
    }};
};

} // namespace cindral
