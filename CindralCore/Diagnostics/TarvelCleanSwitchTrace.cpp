#include "Diagnostics/TarvelCleanSwitchTrace.h"

namespace cindral {

void TarvelCleanSwitchTrace::begin(Stage stage, const QDateTime& now)
{
    if (starts.contains(stage))
        return;
    starts.insert(stage, now);
    intervals.insert(stage, TarvelPerformanceInterval(toString(stage), now));
}

void TarvelCleanSwitchTrace::end(Stage stage, const QDateTime& now)
{
    const auto start = starts.constFind(stage);
    if (start == starts.constEnd() || durations.contains(stage))
        return;
    durations.insert(stage, qMax<qint64>(0, start->msecsTo(now)));
    if (const auto interval = intervals.find(stage); interval != intervals.end())
        interval->end(now);
}

QString toString(TarvelCleanSwitchTrace::Stage stage)
{
    using Stage = TarvelCleanSwitchTrace::Stage;
    switch (stage) {
    case Stage::rowToStore: return QStringLiteral("rowToStore");
    case Stage::storeWork: return QStringLiteral("storeWork");
    case Stage::outgoingFlush: return QStringLiteral("outgoingFlush");
    case Stage::incomingRead: return QStringLiteral("incomingRead");
    case Stage::stateSetup: return QStringLiteral("stateSetup");
    case Stage::storeToEditor: return QStringLiteral("storeToEditor");
    case Stage::bridge: return QStringLiteral("bridge");
    case Stage::render: return QStringLiteral("render");
    case Stage::analysis: return QStringLiteral("analysis");
    }
    return {};
}

} // namespace cindral
