#pragma once

#include <QObject>
#include <QSettings>
#include <QStringList>

// Decides when to invite beta feedback: it remembers the days the
// application was used and whether the question was answered. Main thread.
class BetaFeedbackAskService : public QObject {
    Q_OBJECT

public:
    // Reads the days seen and the answer from `defaults`, which it keeps.
    BetaFeedbackAskService(QSettings& defaults, bool suppressesPresentation, QObject* parent = nullptr);

    const QStringList& daysSeen() const { return m_daysSeen; }
    bool isResolved() const { return m_isResolved; }
    // On in test runs: the invitation is never shown.
    bool suppressesPresentation() const { return m_suppressesPresentation; }
    QSettings& defaults() const { return m_defaults; }

signals:
    void changed();

private:
    QSettings& m_defaults;
    QStringList m_daysSeen;
    bool m_isResolved = false;
    bool m_suppressesPresentation = false;
};
