// Sheets over the main window.
#include "Stores/CaptureStore.h"

void CaptureStore::updateSheets(const std::function<void(SheetsState&)>& change)
{
    modify(m_sheets, change, &CaptureStore::sheetsChanged);
}

void CaptureStore::setQuickCapturePresented(bool presented)
{
    updateSheets([presented](SheetsState& sheets) { sheets.isQuickCapturePresented = presented; });
}
