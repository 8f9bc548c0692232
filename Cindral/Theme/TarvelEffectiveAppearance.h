#pragma once

#include <QObject>

class AppearanceNotificationForwarder;

// The one observable light or dark state of the application. revision rises
// on every refresh (each window pass, key-window change, desktop scheme,
// palette or contrast change), so that themed views re-resolve their colours.
class TarvelEffectiveAppearance : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isDark READ isDark NOTIFY isDarkChanged)
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
public:
    static TarvelEffectiveAppearance& shared();

    bool isDark() const { return m_isDark; }
    int revision() const { return m_revision; }
    void refresh();

    // The application draws dark; the fallback when there is no application.
    static bool systemIsDark(bool fallback);

signals:
    void isDarkChanged(bool isDark);
    void revisionChanged(int revision);

private:
    TarvelEffectiveAppearance();

    bool m_isDark = false;
    int m_revision = 0;
    AppearanceNotificationForwarder* m_forwarder = nullptr;
};
