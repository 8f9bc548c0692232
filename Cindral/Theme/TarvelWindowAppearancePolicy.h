#pragma once

#include "Design/TarvelAppearance.h"
#include "Design/TarvelEditorPaperStyle.h"
#include "Design/TarvelInkSet.h"

#include <QColor>
#include <QLoggingCategory>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

Q_DECLARE_LOGGING_CATEGORY(appearanceLogger)

// Keeps every window in step with the user's appearance choice: sets the
// application's palette, and after every change runs two deferred window
// passes (at once and after 0.4 s) that force the page papers' own appearance,
// paint enrolled windows from the ink set, clear stale palettes and, on the
// second pass, log windows that still drift. Main thread only.
class TarvelWindowAppearancePolicy : public QObject {
    Q_OBJECT
public:
    // Appearance names, as the best match of a palette among light and dark.
    static inline const QString aquaName = QStringLiteral("aqua");
    static inline const QString darkAquaName = QStringLiteral("darkAqua");
    static inline const QString didChangeNotification = QStringLiteral("TarvelWindowAppearancePolicy.didChange");

    // The one object whose didChange signal stands for the notification.
    static TarvelWindowAppearancePolicy& notifier();

    static std::optional<cindral::TarvelAppearance> currentAppearance();
    static void applyToApplication(cindral::TarvelAppearance appearance);
    // Applies the choice made before the application object existed (or the
    // current one again); the application calls it once its QApplication runs.
    static void reassertAfterLaunch();
    static void schedulePasses(cindral::TarvelAppearance appearance);
    // One window pass; a pass for a superseded choice does nothing.
    static void applyPass(cindral::TarvelAppearance appearance, int pass);
    static void applyToWindows(cindral::TarvelAppearance appearance, int pass) { applyPass(appearance, pass); }

    // The store must implement TarvelThemeStoreAccess.
    static void enroll(QWidget* window, QObject* store, bool sidebar);
    static int pageWindowCount();

    // Whether the application as a whole draws dark (its own choice, else the desktop's).
    static bool applicationIsDark();
    static bool isDark(cindral::TarvelAppearance appearance);
    static std::optional<QString> appearanceName(cindral::TarvelAppearance appearance);
    static QString bestMatch(const QPalette& palette);
    // The application palette of the light or dark appearance.
    static QPalette palette(bool dark);
    // Clears palettes of item views, scroll areas and splitters whose best
    // match differs from the expected name; other widgets keep theirs.
    static void clearStaleViewAppearances(QWidget* root, const QString& expected);

    // The colour of a window background that follows the ink set (sidebar or paper).
    static QColor adaptiveColor(cindral::TarvelInkSet selection, cindral::TarvelInkSet::AdaptiveSlot slot, bool isDark,
                                bool increaseContrast);

    // Forgets all state; for tests.
    static void resetForTesting();

signals:
    void didChange(const QString& appearance, int pass);
};
