#pragma once

#include "Capture/EntryTag.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace cindral {

// A capture on its way into the capture log.
struct CapturedEntry {
    QUuid id;
    QString text;
    QDateTime createdAt;
    QList<EntryTag> tags;

    // Without `tags` they are detected from the text; a given list, even an
    // empty one, is kept as it is.
    static CapturedEntry make(const QUuid& id, const QString& text, const QDateTime& createdAt,
                              const std::optional<QList<EntryTag>>& tags = std::nullopt);
    bool operator==(const CapturedEntry&) const = default;
};

} // namespace cindral
