#include "Stores/TodayPageSession.h"

#include <utility>

void TodayPageSession::invalidateReminders()
{
    ++m_remindersGeneration;
    if (auto running = std::exchange(m_remindersRefreshCancel, {}))
        running();
    m_remindersDay.reset();
}
