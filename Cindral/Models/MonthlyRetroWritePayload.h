#pragma once

#include "Models/AIGenerationSource.h"

#include "Capture/MonthSummary.h"
#include "Capture/MonthlyRetrospective.h"

#include <QUrl>

// What a monthly retrospective run wrote, handed whole to the main thread.
struct MonthlyRetroWritePayload {
    QUrl fileURL;
    cindral::MonthSummary latestMonthSummary;
    cindral::MonthlyRetrospective latestMonthlyRetrospective;
    AIGenerationSource reviewGenerationSource;
};
