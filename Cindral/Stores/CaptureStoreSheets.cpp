// Sheets over the main window and the Today page's greeting.
#include "Stores/CaptureStore.h"

#include "Today/TodayGreeting.h"

void CaptureStore::updateSheets(const std::function<void(SheetsState&)>& change)
{
    SheetsState next = m_sheets;
    change(next);
    assign(m_sheets, next, &CaptureStore::sheetsChanged);
}

void CaptureStore::setQuickCapturePresented(bool presented)
{
    updateSheets([presented](SheetsState& sheets) { sheets.isQuickCapturePresented = presented; });
}

QString CaptureStore::todayGreetingText() const
{
    const int hour = todayAttentionNow().toLocalTime().time().hour();
    return cindral::TodayGreeting::text(hour, todayGreetingName());
}
