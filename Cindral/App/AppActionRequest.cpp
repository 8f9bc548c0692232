#include "App/AppActionRequest.h"

AppActionDispatch& AppActionDispatch::shared()
{
    static AppActionDispatch dispatch;
    return dispatch;
}

void AppActionDispatch::dispatch(AppActionRequest request)
{
    if (m_performer) {
        m_performer(request);
        return;
    }
    m_pending = request;
}

void AppActionDispatch::installPerformer(Performer performer)
{
    m_performer = std::move(performer);
    if (m_performer && m_pending) {
        const AppActionRequest request = *m_pending;
        m_pending.reset();
        m_performer(request);
    }
}

void AppActionDispatch::reset()
{
    m_performer = nullptr;
    m_pending.reset();
}

std::optional<QString> globalShortcutAction(AppActionRequest request)
{
    switch (request) {
    case AppActionRequest::quickCapture:
        return QStringLiteral("quickCapture");
    case AppActionRequest::voiceCapture:
        return QStringLiteral("voiceCapture");
    case AppActionRequest::jumpToNote:
        return QStringLiteral("jumpToNote");
    case AppActionRequest::askTarvel:
        return QStringLiteral("askTarvel");
    case AppActionRequest::showTarvel:
        return QStringLiteral("showTarvel");
    case AppActionRequest::openToday:
        return QStringLiteral("dailyNote");
    case AppActionRequest::openDailyNote:
        return std::nullopt;
    }
    return std::nullopt;
}
