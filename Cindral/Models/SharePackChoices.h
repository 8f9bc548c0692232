#pragma once

#include "Models/RawValueEnum.h"

#include <QHashFunctions>

// Who a share pack is for, and why it is made.
enum class SharePackAudience { privateReview, trustedTeam, publicShare };
enum class SharePackPurpose { review, presentation, handoff };

// The formats the Rovovezuv knowledge map exports to.
enum class KnowledgeMapExportFormat { markdown, png, pdf, svg, pptx };

inline size_t qHash(KnowledgeMapExportFormat format, size_t seed = 0)
{
    return qHash(static_cast<int>(format), seed);
}

template <>
struct cindral::RawValues<SharePackAudience> {
    static constexpr std::array<std::pair<SharePackAudience, const char*>, 3> table{{
        {SharePackAudience::privateReview, "privateReview"},
        {SharePackAudience::trustedTeam, "trustedTeam"},
        {SharePackAudience::publicShare, "publicShare"},
    }};
};

template <>
struct cindral::RawValues<SharePackPurpose> {
    static constexpr std::array<std::pair<SharePackPurpose, const char*>, 3> table{{
        {SharePackPurpose::review, "review"},
        {SharePackPurpose::presentation, "presentation"},
        {SharePackPurpose::handoff, "handoff"},
    }};
};

template <>
struct cindral::RawValues<KnowledgeMapExportFormat> {
    static constexpr std::array<std::pair<KnowledgeMapExportFormat, const char*>, 5> table{{
        {KnowledgeMapExportFormat::markdown, "markdown"},
        {KnowledgeMapExportFormat::png, "png"},
        {KnowledgeMapExportFormat::pdf, "pdf"},
        {KnowledgeMapExportFormat::svg, "svg"},
        {KnowledgeMapExportFormat::pptx, "pptx"},
    }};
};
