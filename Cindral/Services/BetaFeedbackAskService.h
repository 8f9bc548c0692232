#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// Asks testers of a pre-release build for feedback now and then. The days
// it was seen and whether the tester answered are kept in the defaults.
class BetaFeedbackAskService {
public:
    struct Actions {
        std::function<void()> openCommunity;
        std::function<void(const QUrl&)> openURL;
    };

    BetaFeedbackAskService(QSettings& defaults, QString releaseChannel, bool suppressesPresentation, Actions actions);

    QStringList daysSeen;
    bool isResolved = false;

    const QString& releaseChannel() const { return m_releaseChannel; }
    bool suppressesPresentation() const { return m_suppressesPresentation; }
    QSettings& defaults() const { return m_defaults; }
    const Actions& actions() const { return m_actions; }

private:
    QSettings& m_defaults;
    QString m_releaseChannel;
    bool m_suppressesPresentation = false;
    Actions m_actions;
};
