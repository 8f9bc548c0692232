#pragma once

#include "Models/AIGenerationSource.h"

#include "Capture/FlashbackSuggestion.h"
#include "Capture/MarkdownEntry.h"
#include "Capture/MonthSummary.h"
#include "Capture/MonthlyRetrospective.h"

#include <QList>

#include <optional>

// What one refresh of the review surfaces computed, handed whole to the
// main thread.
struct ReviewRefreshPayload {
    QList<cindral::MarkdownEntry> reviewEntries;
    cindral::MonthSummary latestReviewSummary;
    cindral::MonthlyRetrospective latestReviewRetrospective;
    cindral::MonthSummary latestMonthSummary;
    cindral::MonthlyRetrospective latestMonthlyRetrospective;
    std::optional<cindral::FlashbackSuggestion> draftFlashbackSuggestion;
    AIGenerationSource reviewGenerationSource;
};
