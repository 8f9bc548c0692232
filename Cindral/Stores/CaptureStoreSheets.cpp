// Sheets over the main window.
#include "Stores/CaptureStore.h"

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
