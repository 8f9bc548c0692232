#pragma once

// Hands captured tasks to the user's reminders list. Its event store is
// opened on first use, so building one costs nothing.
class ReminderSyncService {
public:
    ReminderSyncService() = default;
};
