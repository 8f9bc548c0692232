#pragma once

#include <QObject>

// Tells when the computer is about to sleep and when it woke: logind's
// PrepareForSleep on the system bus. Without a reachable logind nothing is
// ever announced.
class SystemSleepNotifier : public QObject {
    Q_OBJECT

public:
    explicit SystemSleepNotifier(QObject* parent = nullptr);

    // Whether logind's announcement is being listened to.
    bool isListening() const { return m_isListening; }

signals:
    void willSleep();
    void didWake();

public slots:
    // logind's signal: true before sleeping, false after waking.
    void prepareForSleep(bool sleeping);

private:
    bool m_isListening = false;
};
