#pragma once

#include <QColor>
#include <QString>

#include <functional>

class AppDelegate;
class CaptureStore;
class QWidget;

// How the main window's content reaches the window around it: it gives the
// delegate a way to open the main window, claims the window for the
// registry, and keeps its title and background in step with the store.
namespace MainWindowIdentity {

// Installs `openWindow` as the delegate's open-main-window handler,
// replacing any. Only when none was installed before, the main window is
// shown on the next turn of the event loop; answers whether it was.
bool installSceneOpener(AppDelegate& delegate, std::function<void()> openWindow);

// The window's title: empty without a selected note, else its title.
QString windowTitle(const CaptureStore& store);

// The window background for the store's ink set and paper style: the papers
// that follow the theme take the ink set's sidebar colour, the page themes
// their resolved sidebar colour.
QColor backgroundColor(const CaptureStore& store);

// Whether the window is entering or leaving full screen; no chrome changes then.
inline std::function<bool(const QWidget*)> isInFullScreenTransition = [](const QWidget*) { return false; };

// Claims the window for the main-window registry, then (outside a full-screen
// transition) enrols it with the appearance policy as a page window and sets
// its background and title, each only when it differs.
void apply(QWidget* window, CaptureStore& store, const QString& title);

// Applies the identity on the next turn of the event loop now and after
// every change of the selected note or the appearance.
void installBridge(QWidget* window, CaptureStore& store);

} // namespace MainWindowIdentity
