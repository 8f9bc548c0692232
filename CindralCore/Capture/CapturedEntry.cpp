#include "Capture/CapturedEntry.h"

#include "Capture/SmartTagDetector.h"

namespace cindral {

CapturedEntry CapturedEntry::make(const QUuid& id, const QString& text, const QDateTime& createdAt,
                                  const std::optional<QList<EntryTag>>& tags)
{
    return CapturedEntry{id, text, createdAt, tags ? *tags : SmartTagDetector::tags(text)};
}

} // namespace cindral
