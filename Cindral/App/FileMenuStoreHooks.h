#pragma once

#include "App/EditTextCommands.h"
#include "App/FileNoteCommands.h"
#include "App/FilePrintCommands.h"

class AppDelegate;
class CaptureStore;
class QWidget;

// The File and Edit menu hooks wired to the central store: the state read
// from it, its change signals, and the operations it has. Operations of
// features the store does not offer yet stay empty, so their items are
// disabled; an owner may fill them in before installing the menu.
namespace FileMenuStoreHooks {

FileNoteCommandHooks fileNoteCommands(CaptureStore* store);
FilePrintCommandHooks filePrintCommands(CaptureStore* store, AppDelegate* delegate, QWidget* window);
EditTextCommandHooks editTextCommands(CaptureStore* store);

// Calls `refresh` on every store change a menu state may read.
void observeStore(CaptureStore* store, QObject* context, const std::function<void()>& refresh);

} // namespace FileMenuStoreHooks
