#pragma once

#include <QSet>
#include <QString>

#include <optional>

// The kinds of long-running work the activity centre lists.
enum class ActivityCategory { gitBackup, vaultIndexing };

inline size_t qHash(ActivityCategory category, size_t seed = 0)
{
    return ::qHash(static_cast<int>(category), seed);
}

// The application's list of running and finished background work. Kept in
// `directory` (the UI-test state folder under UI testing, else its normal
// location).
class ActivityCenter {
public:
    explicit ActivityCenter(std::optional<QString> directory);

    const std::optional<QString>& directory() const { return m_directory; }
    // Categories that show one entry however often their work starts again.
    QSet<ActivityCategory> idempotentCategories;

private:
    std::optional<QString> m_directory;
};
