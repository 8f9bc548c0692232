#pragma once

#include <QDBusVariant>
#include <QObject>
#include <QPalette>

#include <optional>

// The desktop's light or dark scheme and its contrast setting, read from the
// freedesktop settings portal where one answers, else from the palette the
// platform theme gives the application; light when nothing tells.
class TarvelDesktopAppearance : public QObject {
    Q_OBJECT
public:
    static TarvelDesktopAppearance& shared();

    bool prefersDark() const;
    bool increaseContrast() const;

    // The application is about to paint with a palette of its own: keep what
    // the platform's palette said so that the desktop scheme stays known.
    void notePlatformPalette(const QPalette& palette);
    void forgetPlatformPalette() { m_platformPaletteDark.reset(); }

    // Test hooks: fix the answers instead of asking the desktop.
    void overrideForTesting(std::optional<bool> prefersDark, std::optional<bool> increaseContrast);

signals:
    // The desktop's scheme or contrast changed.
    void changed();

private slots:
    void portalSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

private:
    TarvelDesktopAppearance();
    void readPortal();

    std::optional<bool> m_portalDark;
    std::optional<bool> m_portalHighContrast;
    std::optional<bool> m_platformPaletteDark;
    std::optional<bool> m_testDark;
    std::optional<bool> m_testHighContrast;
};
