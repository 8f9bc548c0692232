#include "Services/BetaFeedbackAskService.h"

BetaFeedbackAskService::BetaFeedbackAskService(QSettings& defaults, QString releaseChannel, bool suppressesPresentation,
                                               Actions actions)
    : m_defaults(defaults)
    , m_releaseChannel(std::move(releaseChannel))
    , m_suppressesPresentation(suppressesPresentation)
    , m_actions(std::move(actions))
{
}
