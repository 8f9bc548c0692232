#pragma once

#include <QObject>
#include <QSettings>
#include <QString>
#include <QUrl>

#include <optional>

// Whether the application looks for newer releases on its own, and where.
// Without a feed address the feature is unavailable and no check runs.
// Main thread.
class AutomaticUpdateCheckService : public QObject {
    Q_OBJECT

public:
    static constexpr QLatin1StringView automaticChecksKey{"tarvel.updateCheck.automatic"};

    AutomaticUpdateCheckService(QSettings& defaults, std::optional<QUrl> feedURL, bool suppressesAutomaticChecks,
                                QString currentVersion, QObject* parent = nullptr);

    // The user's preference; on unless stored as false.
    bool isEnabled() const { return m_isEnabled; }
    // Stores the preference; observers hear only of a change.
    void setEnabled(bool enabled);
    // Set for test and no-network runs: no automatic check, no banner.
    bool suppressesAutomaticChecks() const { return m_suppressesAutomaticChecks; }
    void setSuppressesAutomaticChecks(bool suppresses);
    const std::optional<QUrl>& feedURL() const { return m_feedURL; }
    const QString& currentVersion() const { return m_currentVersion; }

signals:
    void changed();

private:
    QSettings& m_defaults;
    bool m_isEnabled = true;
    bool m_suppressesAutomaticChecks = false;
    std::optional<QUrl> m_feedURL;
    QString m_currentVersion;
};
