#include "Views/Main/MainWindowIdentity.h"

#include "App/AppDelegate.h"
#include "App/TarvelMainWindowRegistry.h"
#include "Stores/CaptureStore.h"
#include "Theme/TarvelEffectiveAppearance.h"
#include "Theme/TarvelWindowAppearancePolicy.h"

#include "Design/TarvelThemeColors.h"

#include <QPalette>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace MainWindowIdentity {

bool installSceneOpener(AppDelegate& delegate, std::function<void()> openWindow)
{
    const bool wasEmpty = !delegate.openMainWindowHandler;
    delegate.openMainWindowHandler = std::move(openWindow);
    if (!wasEmpty)
        return false;
    QPointer<AppDelegate> target(&delegate);
    QTimer::singleShot(0, &delegate, [target] {
        if (target)
            target->showMainWindow();
    });
    return true;
}

QString windowTitle(const CaptureStore& store)
{
    return store.editorSelection().selectedMarkdownFile ? store.currentNoteTitle() : QString();
}

QColor backgroundColor(const CaptureStore& store)
{
    const AppearanceState& appearance = store.appearance();
    const cindral::TarvelInkSet inkSet =
        cindral::TarvelInkSet::fromRawValue(appearance.inkSetSelection).value_or(cindral::TarvelInkSet());
    const cindral::TarvelEditorPaperStyle paper =
        cindral::TarvelEditorPaperStyle::fromRawValue(appearance.editorPaperStyle).value_or(cindral::TarvelEditorPaperStyle());
    bool dark = TarvelEffectiveAppearance::shared().isDark();
    if (appearance.appearance == QLatin1StringView("dark"))
        dark = true;
    else if (appearance.appearance == QLatin1StringView("light"))
        dark = false;
    switch (paper.value()) {
    case cindral::TarvelEditorPaperStyle::sepia:
    case cindral::TarvelEditorPaperStyle::eInk:
    case cindral::TarvelEditorPaperStyle::solarized:
    case cindral::TarvelEditorPaperStyle::flexoki:
    case cindral::TarvelEditorPaperStyle::trueBlack: {
        const cindral::TarvelThemeColor sidebar = cindral::TarvelThemeColors::resolved(inkSet, paper, dark, false).sidebar;
        return QColor::fromRgbF(float(sidebar.red), float(sidebar.green), float(sidebar.blue), float(sidebar.alpha));
    }
    default:
        return TarvelWindowAppearancePolicy::adaptiveColor(inkSet, cindral::TarvelInkSet::AdaptiveSlot::sidebar, dark, false);
    }
}

void apply(QWidget* window, CaptureStore& store, const QString& title)
{
    if (!window)
        return;
    TarvelMainWindowRegistry::shared().claim(window);
    if (isInFullScreenTransition(window))
        return;
    // A window already enrolled is left as it is.
    TarvelWindowAppearancePolicy::enroll(window, &store, true);
    const QColor background = backgroundColor(store);
    if (window->palette().color(QPalette::Window) != background) {
        QPalette palette = window->palette();
        palette.setColor(QPalette::Window, background);
        window->setPalette(palette);
    }
    if (window->windowTitle() != title)
        window->setWindowTitle(title);
}

void installBridge(QWidget* window, CaptureStore& store)
{
    QPointer<QWidget> target(window);
    QPointer<CaptureStore> source(&store);
    const auto schedule = [target, source] {
        // Never while the views are being updated: the next turn of the loop.
        QTimer::singleShot(0, target, [target, source] {
            if (target && source)
                apply(target, *source, windowTitle(*source));
        });
    };
    QObject::connect(&store, &CaptureStore::editorSelectionChanged, window, schedule);
    QObject::connect(&store, &CaptureStore::appearanceChanged, window, schedule);
    schedule();
}

} // namespace MainWindowIdentity
