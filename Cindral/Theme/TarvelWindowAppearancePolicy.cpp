#include "Theme/TarvelWindowAppearancePolicy.h"

#include "Design/InkSet.h"
#include "Design/TarvelSystemColors.h"
#include "Design/TarvelThemeColors.h"
#include "Theme/TarvelDesktopAppearance.h"
#include "Theme/TarvelThemeStoreAccess.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QSplitter>
#include <QTimer>

#include <vector>

Q_LOGGING_CATEGORY(appearanceLogger, "com.ostrevanco.tarvel.appearance")

using namespace cindral;

namespace {

struct PageWindow {
    QPointer<QWidget> window;
    QPointer<QObject> store;
    bool sidebar = false;
};

struct PolicyState {
    std::optional<TarvelAppearance> currentAppearance;
    std::optional<TarvelAppearance> pendingAppearance;
    // The application's own appearance: none follows the desktop.
    std::optional<bool> applicationDark;
    std::optional<QPalette> platformPalette;
    std::vector<PageWindow> pageWindows;
};

PolicyState& state()
{
    static PolicyState s;
    return s;
}

const char* const kForcedProperty = "tarvelForcedAppearance";

QColor qcolor(const TarvelThemeColor& c) { return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue), float(c.alpha)); }

const TarvelThemeStoreAccess* storeOf(const PageWindow& entry)
{
    return entry.store ? dynamic_cast<const TarvelThemeStoreAccess*>(entry.store.data()) : nullptr;
}

const PageWindow* entryFor(const QWidget* window)
{
    for (const PageWindow& entry : state().pageWindows) {
        if (entry.window == window)
            return &entry;
    }
    return nullptr;
}

std::optional<QString> forcedName(const PageWindow* entry)
{
    const TarvelThemeStoreAccess* store = entry ? storeOf(*entry) : nullptr;
    if (!store)
        return std::nullopt;
    switch (store->editorPaperStyle().value()) {
    case TarvelEditorPaperStyle::eInk: return TarvelWindowAppearancePolicy::aquaName;
    case TarvelEditorPaperStyle::trueBlack: return TarvelWindowAppearancePolicy::darkAquaName;
    default: return std::nullopt;
    }
}

bool hasOwnAppearance(const QWidget* widget) { return widget->testAttribute(Qt::WA_SetPalette); }

void setApplicationAppearance(TarvelAppearance appearance)
{
    if (!qApp)
        return;
    PolicyState& s = state();
    if (!s.platformPalette) {
        s.platformPalette = QApplication::palette();
        TarvelDesktopAppearance::shared().notePlatformPalette(*s.platformPalette);
    }
    if (appearance == TarvelAppearance::system) {
        s.applicationDark.reset();
        QApplication::setPalette(*s.platformPalette);
    } else {
        const bool dark = appearance == TarvelAppearance::dark;
        s.applicationDark = dark;
        QApplication::setPalette(TarvelWindowAppearancePolicy::palette(dark));
    }
}

QString nameOf(bool dark)
{
    return dark ? TarvelWindowAppearancePolicy::darkAquaName : TarvelWindowAppearancePolicy::aquaName;
}

void driftCheck(TarvelAppearance appearance)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        std::optional<QString> expected = forcedName(entryFor(window));
        if (!expected) {
            if (appearance == TarvelAppearance::system)
                continue;
            expected = nameOf(appearance == TarvelAppearance::dark);
        }
        const QString effective = TarvelWindowAppearancePolicy::bestMatch(window->palette());
        if (effective == *expected)
            continue;
        const QString name = window->objectName().isEmpty() ? window->windowTitle() : window->objectName();
        qCCritical(appearanceLogger, "appearance drift: window=%s effective=%s expected=%s", qUtf8Printable(name),
                   qUtf8Printable(effective), qUtf8Printable(*expected));
    }
}

} // namespace

TarvelWindowAppearancePolicy& TarvelWindowAppearancePolicy::notifier()
{
    static TarvelWindowAppearancePolicy* instance = new TarvelWindowAppearancePolicy;
    return *instance;
}

std::optional<TarvelAppearance> TarvelWindowAppearancePolicy::currentAppearance()
{
    return state().currentAppearance;
}

void TarvelWindowAppearancePolicy::applyToApplication(TarvelAppearance appearance)
{
    PolicyState& s = state();
    s.currentAppearance = appearance;
    const bool finishedLaunching = qApp != nullptr;
    const QString before = !qApp ? QStringLiteral("nil")
                                 : s.applicationDark ? nameOf(*s.applicationDark) : QStringLiteral("nil");
    qCInfo(appearanceLogger, "applyToApplication(%s) finishedLaunching=%d before=%s",
           qUtf8Printable(rawValue(appearance)), int(finishedLaunching), qUtf8Printable(before));
    if (!qApp) {
        // No application yet: the choice waits for reassertAfterLaunch.
        s.pendingAppearance = appearance;
        return;
    }
    setApplicationAppearance(appearance);
    schedulePasses(appearance);
}

void TarvelWindowAppearancePolicy::reassertAfterLaunch()
{
    PolicyState& s = state();
    const std::optional<TarvelAppearance> preference = s.pendingAppearance ? s.pendingAppearance : s.currentAppearance;
    s.pendingAppearance.reset();
    if (!preference || !qApp)
        return;
    qCInfo(appearanceLogger, "reassertAfterLaunch(%s)", qUtf8Printable(rawValue(*preference)));
    setApplicationAppearance(*preference);
    schedulePasses(*preference);
}

void TarvelWindowAppearancePolicy::schedulePasses(TarvelAppearance appearance)
{
    if (!qApp)
        return;
    QTimer::singleShot(0, &notifier(), [appearance] { applyPass(appearance, 1); });
    QTimer::singleShot(400, &notifier(), [appearance] { applyPass(appearance, 2); });
}

void TarvelWindowAppearancePolicy::applyPass(TarvelAppearance appearance, int pass)
{
    PolicyState& s = state();
    if (!qApp || !s.currentAppearance || *s.currentAppearance != appearance)
        return;
    const bool increaseContrast = TarvelDesktopAppearance::shared().increaseContrast();

    for (QWidget* window : QApplication::topLevelWidgets()) {
        const PageWindow* entry = entryFor(window);
        const TarvelThemeStoreAccess* store = entry ? storeOf(*entry) : nullptr;
        const std::optional<QString> forced = forcedName(entry);
        const std::optional<QString> expected = forced ? forced : appearanceName(appearance);

        if (!store) {
            // Not a page window: it follows the application.
            if (hasOwnAppearance(window)) {
                window->setPalette(QPalette());
                window->setProperty(kForcedProperty, QVariant());
            }
        } else {
            // A page window: the forced or the application's palette, with the
            // background taken from the ink set.
            const TarvelEditorPaperStyle paper = store->editorPaperStyle();
            const TarvelInkSet selection = store->inkSetSelection();
            const bool dark = forced ? *forced == darkAquaName : isDark(appearance);
            QColor colour;
            if (paper.isPageTheme()) {
                const TarvelThemeColors colours = TarvelThemeColors::resolved(selection, paper, isDark(appearance),
                                                                              increaseContrast);
                colour = qcolor(entry->sidebar ? colours.sidebar : colours.paper);
            } else {
                colour = adaptiveColor(selection,
                                       entry->sidebar ? TarvelInkSet::AdaptiveSlot::sidebar
                                                      : TarvelInkSet::AdaptiveSlot::paper,
                                       dark, increaseContrast);
            }
            QPalette wanted = forced ? palette(dark) : QApplication::palette();
            wanted.setColor(QPalette::Window, colour);
            if (!hasOwnAppearance(window) || window->palette() != wanted) {
                window->setPalette(wanted);
                window->setAutoFillBackground(true);
            }
            window->setProperty(kForcedProperty, forced ? QVariant(*forced) : QVariant());
        }

        if (expected)
            clearStaleViewAppearances(window, *expected);
        window->update();
    }

    emit notifier().didChange(rawValue(appearance), pass);
    if (pass == 2)
        driftCheck(appearance);
}

void TarvelWindowAppearancePolicy::enroll(QWidget* window, QObject* store, bool sidebar)
{
    if (!window)
        return;
    auto& windows = state().pageWindows;
    std::erase_if(windows, [](const PageWindow& entry) { return entry.window.isNull(); });
    if (entryFor(window))
        return;
    windows.push_back(PageWindow{window, store, sidebar});
    schedulePasses(state().currentAppearance.value_or(TarvelAppearance::system));
}

int TarvelWindowAppearancePolicy::pageWindowCount()
{
    return int(state().pageWindows.size());
}

bool TarvelWindowAppearancePolicy::applicationIsDark()
{
    const PolicyState& s = state();
    if (s.applicationDark)
        return *s.applicationDark;
    return TarvelDesktopAppearance::shared().prefersDark();
}

bool TarvelWindowAppearancePolicy::isDark(TarvelAppearance appearance)
{
    switch (appearance) {
    case TarvelAppearance::light: return false;
    case TarvelAppearance::dark: return true;
    case TarvelAppearance::system: return qApp ? applicationIsDark() : false;
    }
    return false;
}

std::optional<QString> TarvelWindowAppearancePolicy::appearanceName(TarvelAppearance appearance)
{
    switch (appearance) {
    case TarvelAppearance::light: return aquaName;
    case TarvelAppearance::dark: return darkAquaName;
    case TarvelAppearance::system:
        if (!qApp)
            return std::nullopt;
        return nameOf(applicationIsDark());
    }
    return std::nullopt;
}

QString TarvelWindowAppearancePolicy::bestMatch(const QPalette& palette)
{
    return nameOf(palette.color(QPalette::Window).lightness() < 128);
}

QPalette TarvelWindowAppearancePolicy::palette(bool dark)
{
    const TarvelSystemColors c = TarvelSystemColors::current(dark, false);
    // Translucent label colours are laid over the window colour.
    auto over = [&](const TarvelThemeColor& fg) {
        const TarvelThemeColor& bg = c.windowBackgroundColor;
        const double a = fg.alpha;
        return qcolor({fg.red * a + bg.red * (1 - a), fg.green * a + bg.green * (1 - a),
                       fg.blue * a + bg.blue * (1 - a), 1});
    };
    QPalette p;
    p.setColor(QPalette::Window, qcolor(c.windowBackgroundColor));
    p.setColor(QPalette::WindowText, over(c.labelColor));
    p.setColor(QPalette::Base, qcolor(c.textBackgroundColor));
    p.setColor(QPalette::AlternateBase, qcolor(c.controlBackgroundColor));
    p.setColor(QPalette::Text, qcolor(c.textColor));
    p.setColor(QPalette::Button, qcolor(c.controlBackgroundColor));
    p.setColor(QPalette::ButtonText, over(c.labelColor));
    p.setColor(QPalette::BrightText, qcolor(c.alternateSelectedControlTextColor));
    p.setColor(QPalette::Highlight, qcolor(c.selectedContentBackgroundColor));
    p.setColor(QPalette::HighlightedText, qcolor(c.alternateSelectedControlTextColor));
    p.setColor(QPalette::Link, qcolor(c.linkColor));
    p.setColor(QPalette::PlaceholderText, over(c.tertiaryLabelColor));
    p.setColor(QPalette::ToolTipBase, qcolor(c.controlBackgroundColor));
    p.setColor(QPalette::ToolTipText, qcolor(c.textColor));
    p.setColor(QPalette::Disabled, QPalette::WindowText, over(c.tertiaryLabelColor));
    p.setColor(QPalette::Disabled, QPalette::Text, over(c.tertiaryLabelColor));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, over(c.tertiaryLabelColor));
    return p;
}

void TarvelWindowAppearancePolicy::clearStaleViewAppearances(QWidget* root, const QString& expected)
{
    if (!root)
        return;
    std::vector<QWidget*> stack{root};
    while (!stack.empty()) {
        QWidget* view = stack.back();
        stack.pop_back();
        if (view != root && hasOwnAppearance(view) && bestMatch(view->palette()) != expected
            && (qobject_cast<QAbstractItemView*>(view) || qobject_cast<QAbstractScrollArea*>(view)
                || qobject_cast<QSplitter*>(view))) {
            view->setPalette(QPalette());
        }
        for (QObject* child : view->children()) {
            if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
                stack.push_back(widget);
        }
    }
}

QColor TarvelWindowAppearancePolicy::adaptiveColor(TarvelInkSet selection, TarvelInkSet::AdaptiveSlot slot,
                                                   bool isDark, bool increaseContrast)
{
    const InkSet set = selection.resolvedInkSet(isDark, increaseContrast);
    switch (slot) {
    case TarvelInkSet::AdaptiveSlot::accent: return qcolor(set.roles.accent);
    case TarvelInkSet::AdaptiveSlot::paper: return qcolor(set.roles.paper);
    case TarvelInkSet::AdaptiveSlot::sidebar: return qcolor(set.roles.sidebar);
    }
    return qcolor(set.roles.paper);
}

void TarvelWindowAppearancePolicy::resetForTesting()
{
    PolicyState& s = state();
    if (qApp && s.platformPalette)
        QApplication::setPalette(*s.platformPalette);
    s = PolicyState{};
    TarvelDesktopAppearance::shared().forgetPlatformPalette();
}
