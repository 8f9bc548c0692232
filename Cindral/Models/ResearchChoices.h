#pragma once

#include "Models/RawValueEnum.h"

// Which sources the library list shows.
enum class ResearchSourceFilter { all, cited, uncited, missingMetadata, articles, books, web };

// The file format of research document exports.
enum class ResearchDocumentExportFormat { docx, pdf, html, tex };

template <>
struct cindral::RawValues<ResearchSourceFilter> {
    static constexpr std::array<std::pair<ResearchSourceFilter, const char*>, 7> table{{
        {ResearchSourceFilter::all, "all"},
        {ResearchSourceFilter::cited, "cited"},
        {ResearchSourceFilter::uncited, "uncited"},
        {ResearchSourceFilter::missingMetadata, "missingMetadata"},
        {ResearchSourceFilter::articles, "articles"},
        {ResearchSourceFilter::books, "books"},
        {ResearchSourceFilter::web, "web"},
    }};
};

template <>
struct cindral::RawValues<ResearchDocumentExportFormat> {
    static constexpr std::array<std::pair<ResearchDocumentExportFormat, const char*>, 4> table{{
        {ResearchDocumentExportFormat::docx, "docx"},
        {ResearchDocumentExportFormat::pdf, "pdf"},
        {ResearchDocumentExportFormat::html, "html"},
        {ResearchDocumentExportFormat::tex, "tex"},
    }};
};
