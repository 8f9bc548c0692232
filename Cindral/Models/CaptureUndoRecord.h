#pragma once

#include "Capture/MarkdownEntry.h"

#include <QString>
#include <QUrl>

#include <optional>

// What undoing the last capture needs. The undo applies only while the file
// still holds exactly the captured text.
struct CaptureUndoRecord {
    QUrl fileURL;
    // The note's whole text before the capture; absent when the capture made the file.
    std::optional<QString> priorContent;
    // 64 lower-case hexadecimal digits.
    QString capturedContentSHA256;
    // The entry whose reminder was scheduled with the capture.
    std::optional<cindral::MarkdownEntry> scheduledReminderEntry;

    bool operator==(const CaptureUndoRecord&) const = default;
};
