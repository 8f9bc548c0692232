// The in-app diagnostics events: recorded from the status line and kept in
// the store's diagnostics folder.
#include "Stores/CaptureStore.h"

#include "Stores/StoreDefaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QSaveFile>
#include <QThreadPool>

namespace {

constexpr QLatin1StringView diagnosticsEnabledKey{"tarvel.diagnostics.enabled.v1"};

// Background writes of the events file run one at a time, in order, so an
// older list never lands over a newer one.
QThreadPool& eventsWriter()
{
    static QThreadPool* pool = [] {
        auto* created = new QThreadPool(QCoreApplication::instance());
        created->setMaxThreadCount(1);
        return created;
    }();
    return *pool;
}

// Reads on the main thread and writes on the writer do not overlap.
QMutex& eventsFileMutex()
{
    static QMutex mutex;
    return mutex;
}

QList<cindral::DiagnosticsLog::Event> readEvents(const QString& path)
{
    QMutexLocker lock(&eventsFileMutex());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isArray())
        return {};
    return cindral::DiagnosticsLog::fromJson(document.array()).value_or(QList<cindral::DiagnosticsLog::Event>{});
}

void writeEvents(const QString& path, const QList<cindral::DiagnosticsLog::Event>& events)
{
    QMutexLocker lock(&eventsFileMutex());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QJsonDocument(cindral::DiagnosticsLog::toJson(events)).toJson(QJsonDocument::Compact));
    file.commit();
}

} // namespace

bool CaptureStore::isDiagnosticsLogEnabled() const
{
    return StoreDefaults::readOptionalBool(*m_defaults, diagnosticsEnabledKey).value_or(true);
}

std::optional<QString> CaptureStore::diagnosticsEventsFilePath() const
{
    const std::optional<QString> folder = storeSupportFolder();
    if (!folder || !QDir(*folder).mkpath(QStringLiteral("diagnostics")))
        return std::nullopt;
    return QDir(*folder).filePath(QStringLiteral("diagnostics/diagnostics-events.json"));
}

void CaptureStore::recordDiagnosticsEvent(cindral::DiagnosticsLog::Level level, const QString& category,
                                          const QString& message)
{
    if (!isDiagnosticsLogEnabled())
        return;
    const std::optional<QString> path = diagnosticsEventsFilePath();
    const bool load = !m_diagnostics.diagnosticsLoaded;
    updateDiagnostics([&](DiagnosticsState& diagnostics) {
        if (load) {
            diagnostics.diagnosticsLoaded = true;
            if (path)
                diagnostics.diagnosticsEvents = readEvents(*path);
        }
        diagnostics.diagnosticsEvents = cindral::DiagnosticsLog::appended(
            diagnostics.diagnosticsEvents, cindral::DiagnosticsLog::makeEvent(level, category, message, now()));
    });
    if (path)
        eventsWriter().start([path = *path, events = m_diagnostics.diagnosticsEvents] { writeEvents(path, events); });
}
