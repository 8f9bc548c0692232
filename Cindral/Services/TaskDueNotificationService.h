#pragma once

#include <QMap>
#include <QString>

#include <functional>

class DesktopNotificationCenter;

// Reminds the user of captured tasks when they fall due. With the mock
// switch on (UI testing, mock notifications) it has no notification centre
// and posts nothing to the desktop.
class TaskDueNotificationService {
public:
    using UserInfo = QMap<QString, QString>;

    explicit TaskDueNotificationService(bool usesMock, DesktopNotificationCenter* notificationCenter = nullptr);

    DesktopNotificationCenter* notificationCenter() const { return m_notificationCenter; }

    // Called with a reminder's user info when the application shows it itself.
    std::function<void(const UserInfo&)> inAppReminderHandler;
    // Hands a reminder to the application; false when nobody takes it.
    bool deliverInApp(const UserInfo& userInfo) const;

private:
    DesktopNotificationCenter* m_notificationCenter = nullptr;
};
