// The editor session's side of the store: completing tab switches, the
// navigation history, timing of note opens and switches, and what the
// editor page's selection assistant may offer.
#include "Stores/CaptureStore.h"

#include "Stores/EditorSessionStore.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace {

QString intervalName(std::optional<cindral::PerfBudgets::Operation> operation)
{
    using Operation = cindral::PerfBudgets::Operation;
    if (!operation)
        return QStringLiteral("noteOpen");
    return *operation == Operation::noteSwitchDirty ? QStringLiteral("noteSwitchDirty") : QStringLiteral("noteSwitchClean");
}

} // namespace

EditorSessionStore& CaptureStore::editorSessionStore()
{
    if (!m_editorSessionStore)
        m_editorSessionStore = std::make_unique<EditorSessionStore>(*this);
    return *m_editorSessionStore;
}

void CaptureStore::updateEditorNavigationHistory(const std::function<void(cindral::EditorNavigationHistory&)>& change)
{
    modify(m_editorNavigationHistory, change, &CaptureStore::editorTabsChanged);
}

void CaptureStore::beginNoteOpenMeasurement(const QString& documentKey,
                                            std::optional<cindral::PerfBudgets::Operation> switchOperation)
{
    const QDateTime start = now();
    EditorTimingState& timing = m_editorTiming;
    auto& gate = switchOperation ? timing.noteSwitchMeasurementGate : timing.noteOpenMeasurementGate;
    auto& interval = switchOperation ? timing.noteSwitchPerformanceInterval : timing.noteOpenPerformanceInterval;
    gate.begin(documentKey, start);
    if (switchOperation)
        timing.pendingNoteSwitchOperation = switchOperation;
    if (interval)
        interval->end(start);
    interval.emplace(intervalName(switchOperation), start);
}

std::optional<CaptureStore::NoteOpenSample> CaptureStore::finishNoteOpenMeasurement(const QString& documentKey)
{
    using Operation = cindral::PerfBudgets::Operation;
    const QDateTime end = now();
    EditorTimingState& timing = m_editorTiming;
    if (const std::optional<QDateTime> start = timing.noteSwitchMeasurementGate.finish(documentKey)) {
        const Operation operation = timing.pendingNoteSwitchOperation.value_or(Operation::noteSwitchClean);
        timing.pendingNoteSwitchOperation.reset();
        if (timing.noteSwitchPerformanceInterval)
            timing.noteSwitchPerformanceInterval->end(end);
        return NoteOpenSample{operation, qMax<qint64>(0, start->msecsTo(end))};
    }
    if (const std::optional<QDateTime> start = timing.noteOpenMeasurementGate.finish(documentKey)) {
        if (timing.noteOpenPerformanceInterval)
            timing.noteOpenPerformanceInterval->end(end);
        return NoteOpenSample{Operation::noteOpen, qMax<qint64>(0, start->msecsTo(end))};
    }
    return std::nullopt;
}

SelectionAssistantCapabilitiesKey CaptureStore::selectionAssistantCapabilitiesKey() const
{
    SelectionAssistantCapabilitiesKey key;
    // No on-device model exists on this platform.
    key.onDevice = false;
    if (m_preferences.isCloudAIEnabled && m_preferences.hasConfiguredCloudAIProviderKey)
        key.cloudName = QStringLiteral("Cloud AI");
    key.understandUsable = key.onDevice || key.cloudName || m_editorPreferences.isOllamaEnabled;
    key.generatedImage = generatedImageInsertionAvailability && generatedImageInsertionAvailability();
    return key;
}

QString CaptureStore::selectionAssistantCapabilitiesJSON()
{
    if (!m_editorSelection.selectedMarkdownFile)
        return QStringLiteral("{\"enabled\":false}");
    const SelectionAssistantCapabilitiesKey key = selectionAssistantCapabilitiesKey();
    auto& memo = m_editorTiming.selectionAssistantCapabilitiesMemo;
    if (memo && memo->key == key)
        return memo->json;
    QJsonObject description{
        {QStringLiteral("enabled"), true},
        {QStringLiteral("onDevice"), key.onDevice},
        {QStringLiteral("cloudName"), key.cloudName ? QJsonValue(*key.cloudName) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("understand"), key.understandUsable},
        {QStringLiteral("generatedImage"), key.generatedImage},
    };
    const QString json = QString::fromUtf8(QJsonDocument(description).toJson(QJsonDocument::Compact));
    memo = EditorTimingState::SelectionAssistantCapabilitiesMemo{key, json};
    return json;
}

bool CaptureStore::defaultGeneratedImageInsertionAvailability()
{
    // One answer for the whole process, asked again after 2 s; main thread only.
    static QElapsedTimer answeredAt;
    static bool answer = false;
    if (answeredAt.isValid() && answeredAt.elapsed() < 2000)
        return answer;
    answer = false; // no image generator on this platform
    answeredAt.start();
    return answer;
}
