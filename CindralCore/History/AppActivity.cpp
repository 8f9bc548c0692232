#include "History/AppActivity.h"

#include "History/HistoryJson.h"

#include <algorithm>

namespace cindral {

namespace ActivityCategories {

const QList<ActivityCategory>& allCases()
{
    static const QList<ActivityCategory> cases = {
        ActivityCategory::gitBackup,     ActivityCategory::vaultIndexing, ActivityCategory::captureExtraction,
        ActivityCategory::aiGeneration,  ActivityCategory::integrityScan, ActivityCategory::noteImport,
        ActivityCategory::export_,
    };
    return cases;
}

QString rawValue(ActivityCategory category)
{
    switch (category) {
    case ActivityCategory::gitBackup: return QStringLiteral("gitBackup");
    case ActivityCategory::vaultIndexing: return QStringLiteral("vaultIndexing");
    case ActivityCategory::captureExtraction: return QStringLiteral("captureExtraction");
    case ActivityCategory::aiGeneration: return QStringLiteral("aiGeneration");
    case ActivityCategory::integrityScan: return QStringLiteral("integrityScan");
    case ActivityCategory::noteImport: return QStringLiteral("noteImport");
    case ActivityCategory::export_: return QStringLiteral("export");
    }
    return {};
}

std::optional<ActivityCategory> fromRawValue(const QString& raw)
{
    for (ActivityCategory c : allCases()) {
        if (rawValue(c) == raw)
            return c;
    }
    return std::nullopt;
}

} // namespace ActivityCategories

QString toString(ActivityLifecycle lifecycle)
{
    switch (lifecycle) {
    case ActivityLifecycle::running: return QStringLiteral("running");
    case ActivityLifecycle::succeeded: return QStringLiteral("succeeded");
    case ActivityLifecycle::failed: return QStringLiteral("failed");
    case ActivityLifecycle::interrupted: return QStringLiteral("interrupted");
    case ActivityLifecycle::needsAttention: return QStringLiteral("needsAttention");
    }
    return {};
}

QString toString(ActivityRecoveryAction action)
{
    return action == ActivityRecoveryAction::reviewSyncConflicts ? QStringLiteral("reviewSyncConflicts")
                                                                 : QStringLiteral("openIntegrityDigest");
}

namespace {

std::optional<ActivityLifecycle> lifecycleFromString(const QString& raw)
{
    for (auto l : {ActivityLifecycle::running, ActivityLifecycle::succeeded, ActivityLifecycle::failed,
                   ActivityLifecycle::interrupted, ActivityLifecycle::needsAttention}) {
        if (toString(l) == raw)
            return l;
    }
    return std::nullopt;
}

std::optional<ActivityRecoveryAction> recoveryFromString(const QString& raw)
{
    for (auto a : {ActivityRecoveryAction::reviewSyncConflicts, ActivityRecoveryAction::openIntegrityDigest}) {
        if (toString(a) == raw)
            return a;
    }
    return std::nullopt;
}

} // namespace

QString AppActivitySanitizer::sanitize(const QString& text)
{
    static const QStringList markers = {QStringLiteral("/"), QStringLiteral("\\"), QStringLiteral("http://"),
                                        QStringLiteral("https://"), QStringLiteral("file://"), QStringLiteral("~")};
    for (const QString& marker : markers) {
        if (text.contains(marker))
            return redactedPlaceholder;
    }
    return text;
}

AppActivity AppActivity::make(const QUuid& id, const QString& vaultID, ActivityCategory category,
                              const AppActivityTemplate& activityTemplate, std::optional<double> progress,
                              ActivityLifecycle lifecycle, const QDateTime& startedAt, std::optional<QDateTime> endedAt,
                              std::optional<ActivityRecoveryAction> recoveryAction)
{
    return AppActivity{id,       vaultID,   category, AppActivitySanitizer::sanitize(activityTemplate.title()),
                       AppActivitySanitizer::sanitize(activityTemplate.detail()), progress, lifecycle, startedAt,
                       endedAt,  recoveryAction};
}

QJsonObject AppActivity::toJson() const
{
    QJsonObject o{
        {QStringLiteral("id"), id.toString(QUuid::WithoutBraces).toUpper()},
        {QStringLiteral("vaultID"), vaultID},
        {QStringLiteral("category"), ActivityCategories::rawValue(category)},
        {QStringLiteral("title"), title},
        {QStringLiteral("detail"), detail},
        {QStringLiteral("lifecycle"), toString(lifecycle)},
        {QStringLiteral("startedAt"), HistoryJson::dateText(startedAt)},
    };
    if (progress)
        o.insert(QStringLiteral("progress"), *progress);
    if (endedAt)
        o.insert(QStringLiteral("endedAt"), HistoryJson::dateText(*endedAt));
    if (recoveryAction)
        o.insert(QStringLiteral("recoveryAction"), toString(*recoveryAction));
    return o;
}

std::expected<AppActivity, QString> AppActivity::fromJson(const QJsonObject& o)
{
    const auto string = [&](const char* key) -> std::optional<QString> {
        const QJsonValue v = o.value(QLatin1String(key));
        return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
    };
    AppActivity a;
    const auto id = string("id");
    const auto vault = string("vaultID");
    const auto category = string("category");
    const auto title = string("title");
    const auto detail = string("detail");
    const auto lifecycle = string("lifecycle");
    const auto started = string("startedAt");
    if (!id || !vault || !category || !title || !detail || !lifecycle || !started)
        return std::unexpected(QStringLiteral("a required key is missing or has the wrong type"));
    a.id = QUuid::fromString(*id);
    if (a.id.isNull())
        return std::unexpected(QStringLiteral("id: not a UUID"));
    const auto parsedCategory = ActivityCategories::fromRawValue(*category);
    const auto parsedLifecycle = lifecycleFromString(*lifecycle);
    const auto startedAt = HistoryJson::parseDate(*started);
    if (!parsedCategory || !parsedLifecycle || !startedAt)
        return std::unexpected(QStringLiteral("category, lifecycle or startedAt is not valid"));
    a.vaultID = *vault;
    a.category = *parsedCategory;
    a.title = *title;
    a.detail = *detail;
    a.lifecycle = *parsedLifecycle;
    a.startedAt = *startedAt;
    if (const QJsonValue p = o.value(QStringLiteral("progress")); !p.isUndefined() && !p.isNull()) {
        if (!p.isDouble())
            return std::unexpected(QStringLiteral("progress: expected a number"));
        a.progress = p.toDouble();
    }
    if (const QJsonValue e = o.value(QStringLiteral("endedAt")); !e.isUndefined() && !e.isNull()) {
        const auto ended = e.isString() ? HistoryJson::parseDate(e.toString()) : std::nullopt;
        if (!ended)
            return std::unexpected(QStringLiteral("endedAt: expected a date"));
        a.endedAt = *ended;
    }
    if (const QJsonValue r = o.value(QStringLiteral("recoveryAction")); !r.isUndefined() && !r.isNull()) {
        const auto action = r.isString() ? recoveryFromString(r.toString()) : std::nullopt;
        if (!action)
            return std::unexpected(QStringLiteral("recoveryAction: unknown value"));
        a.recoveryAction = *action;
    }
    return a;
}

QList<AppActivity> ActivityHistoryPolicy::pruned(const QList<AppActivity>& activities, const QDateTime& now)
{
    const QDateTime cutoff = now.addSecs(-maxAge);
    const auto reference = [](const AppActivity& a) { return a.endedAt.value_or(a.startedAt); };
    QList<AppActivity> kept;
    for (const AppActivity& a : activities) {
        if (reference(a) >= cutoff)
            kept.append(a);
    }
    std::stable_sort(kept.begin(), kept.end(), [&](const AppActivity& a, const AppActivity& b) { return reference(a) > reference(b); });
    if (kept.size() > maxCount)
        kept.resize(maxCount);
    return kept;
}

} // namespace cindral
