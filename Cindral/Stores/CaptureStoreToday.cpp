// The Today page's clock, identity and greeting.
#include "Stores/CaptureStore.h"

#include "Today/TodayGreeting.h"

void CaptureStore::setTodayIdentityProvider(std::shared_ptr<cindral::TarvelUserIdentityProviding> provider)
{
    Q_ASSERT(provider);
    m_todayIdentityProvider = std::move(provider);
}

std::optional<QString> CaptureStore::todayGreetingName() const
{
    if (!m_preferences.isTodayGreetingPersonalized)
        return std::nullopt;
    return m_todayIdentityProvider->localDisplayName();
}

QString CaptureStore::todayGreetingText() const
{
    const int hour = todayAttentionNow().toLocalTime().time().hour();
    return cindral::TodayGreeting::text(hour, todayGreetingName());
}
