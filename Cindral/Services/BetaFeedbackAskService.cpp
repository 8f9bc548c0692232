#include "Services/BetaFeedbackAskService.h"

#include "Stores/StoreDefaults.h"
#include "Stores/StorePreferenceKeys.h"

BetaFeedbackAskService::BetaFeedbackAskService(QSettings& defaults, bool suppressesPresentation, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_daysSeen(StoreDefaults::readStrings(defaults, StorePreferenceKeys::betaFeedbackDaysSeenKey))
    , m_isResolved(StoreDefaults::readBool(defaults, StorePreferenceKeys::betaFeedbackResolvedKey))
    , m_suppressesPresentation(suppressesPresentation)
{
}
