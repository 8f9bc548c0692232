#pragma once

#include "Capture/EntryTag.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>

namespace cindral {

// A captured piece of vault text: one entry of the capture log or one note
// read as a whole, with the file it came from.
struct MarkdownEntry {
    QUuid id = QUuid::createUuid();
    QString text;
    QDateTime createdAt;
    QUrl sourceURL;
    QList<EntryTag> tags;

    bool operator==(const MarkdownEntry&) const = default;
};

} // namespace cindral
