#include "Services/TaskDueNotificationService.h"

TaskDueNotificationService::TaskDueNotificationService(bool usesMock, DesktopNotificationCenter* notificationCenter)
    : m_notificationCenter(usesMock ? nullptr : notificationCenter)
{
}

bool TaskDueNotificationService::deliverInApp(const UserInfo& userInfo) const
{
    if (!inAppReminderHandler)
        return false;
    inAppReminderHandler(userInfo);
    return true;
}
