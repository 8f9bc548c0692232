#pragma once

#include "History/AppActivityTemplate.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

#include <expected>
#include <optional>

namespace cindral {

enum class ActivityCategory { gitBackup, vaultIndexing, captureExtraction, aiGeneration, integrityScan, noteImport, export_ };
enum class ActivityLifecycle { running, succeeded, failed, interrupted, needsAttention };
enum class ActivityRecoveryAction { reviewSyncConflicts, openIntegrityDigest };

namespace ActivityCategories {
const QList<ActivityCategory>& allCases();
QString rawValue(ActivityCategory category);
std::optional<ActivityCategory> fromRawValue(const QString& raw);
} // namespace ActivityCategories
QString toString(ActivityLifecycle lifecycle);
QString toString(ActivityRecoveryAction action);

// Keeps file paths and web addresses out of activity texts.
namespace AppActivitySanitizer {
inline const QString redactedPlaceholder = QStringLiteral("[redacted]");
QString sanitize(const QString& text);
} // namespace AppActivitySanitizer

// One background job as the activity centre lists it.
struct AppActivity {
    QUuid id;
    QString vaultID;
    ActivityCategory category = ActivityCategory::gitBackup;
    QString title;
    QString detail;
    std::optional<double> progress;
    ActivityLifecycle lifecycle = ActivityLifecycle::running;
    QDateTime startedAt;
    std::optional<QDateTime> endedAt;
    std::optional<ActivityRecoveryAction> recoveryAction;

    // Title and detail come from the template, sanitised.
    static AppActivity make(const QUuid& id, const QString& vaultID, ActivityCategory category,
                            const AppActivityTemplate& activityTemplate, std::optional<double> progress,
                            ActivityLifecycle lifecycle, const QDateTime& startedAt, std::optional<QDateTime> endedAt,
                            std::optional<ActivityRecoveryAction> recoveryAction);

    QJsonObject toJson() const;
    static std::expected<AppActivity, QString> fromJson(const QJsonObject& object);
    bool operator==(const AppActivity&) const = default;
};

// Bounds the stored activity history: at most 50 records, none older than
// seven days by their end (or, while unended, start) time.
namespace ActivityHistoryPolicy {
inline constexpr int maxCount = 50;
inline constexpr qint64 maxAge = 604800;
QList<AppActivity> pruned(const QList<AppActivity>& activities, const QDateTime& now);
} // namespace ActivityHistoryPolicy

} // namespace cindral
