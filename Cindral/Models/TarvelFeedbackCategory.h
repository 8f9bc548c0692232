#pragma once

#include "Models/RawValueEnum.h"

// What a feedback report is about, in the order a picker lists them.
enum class TarvelFeedbackCategory { editor, vaultFiles, webClipper, aiReview, exportSharing, sync, performanceIssue, crash, idea, other };

// `export` is a C++ keyword, hence the longer case name; the raw value stays "export".
template <>
struct cindral::RawValues<TarvelFeedbackCategory> {
    static constexpr std::array<std::pair<TarvelFeedbackCategory, const char*>, 10> table{{
        {TarvelFeedbackCategory::editor, "editor"},
        {TarvelFeedbackCategory::vaultFiles, "vaultFiles"},
        {TarvelFeedbackCategory::webClipper, "webClipper"},
        {TarvelFeedbackCategory::aiReview, "aiReview"},
        {TarvelFeedbackCategory::exportSharing, "export"},
        {TarvelFeedbackCategory::sync, "sync"},
        {TarvelFeedbackCategory::performanceIssue, "performanceIssue"},
        {TarvelFeedbackCategory::crash, "crash"},
        {TarvelFeedbackCategory::idea, "idea"},
        {TarvelFeedbackCategory::other, "other"},
    }};
};
