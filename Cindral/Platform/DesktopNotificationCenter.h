#pragma once

#include <QHash>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariantMap>

// Task-due notifications through the desktop's notification service
// (org.freedesktop.Notifications on the session bus), with the "Done" and
// "Snooze 15m" buttons. Answers arrive as response maps.
class DesktopNotificationCenter : public QObject {
    Q_OBJECT
public:
    static constexpr const char* taskDueCategory = "TARVEL_TASK_DUE";
    static constexpr const char* doneAction = "TARVEL_TASK_DONE";
    static constexpr const char* snoozeAction = "TARVEL_TASK_SNOOZE_15";
    // What the desktop calls a click on the notification itself.
    static constexpr const char* defaultAction = "default";

    explicit DesktopNotificationCenter(QObject* parent = nullptr);

    // Whether a notification service answers on the session bus.
    bool isAvailable() const;
    // Shows a task-due notification; `userInfo` carries "sourcePath",
    // "createdAt" and "entryText". Answers the desktop's id, or 0.
    uint postTaskDue(const QString& title, const QString& body, const QVariantMap& userInfo);

    // The text map handed to the store for a response: the three task keys
    // that hold usable values, and "actionIdentifier".
    static QMap<QString, QString> responseMap(const QVariantMap& userInfo, const QString& actionIdentifier);

signals:
    void responseReceived(const QMap<QString, QString>& response);

private slots:
    void onActionInvoked(uint id, const QString& actionKey);
    void onNotificationClosed(uint id, uint reason);

private:
    QHash<uint, QVariantMap> m_userInfo;
};
