#pragma once

#include <QSettings>
#include <QString>
#include <QUrl>

#include <optional>

class UpdateCheckService;

// Decides whether the application looks for updates on its own. The user's
// choice is "tarvel.updateCheck.automatic" (on unless stored as false).
class AutomaticUpdateCheckService {
public:
    struct Configuration {
        // Absent where updates come through a store (the sandboxed build).
        std::optional<QUrl> feedURL;
        QString currentVersion;
        // "major.minor.patch" of the operating system.
        QString systemVersion;
        // Tests, UI testing and a disabled network never check on their own.
        bool suppressesAutomaticChecks = false;
    };

    AutomaticUpdateCheckService(QSettings& defaults, UpdateCheckService& updater, Configuration configuration);

    const Configuration& configuration() const { return m_configuration; }
    UpdateCheckService& updater() const { return m_updater; }
    bool isAutomaticCheckEnabled() const;
    // Whether an automatic check may run now: not suppressed, a feed to ask
    // and the user's choice on.
    bool shouldCheckAutomatically() const;

private:
    QSettings& m_defaults;
    UpdateCheckService& m_updater;
    Configuration m_configuration;
};
