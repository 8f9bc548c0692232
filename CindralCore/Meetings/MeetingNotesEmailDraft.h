#pragma once

#include "Meetings/MeetingNotesEmailAttachment.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace cindral {

// An e-mail of meeting notes, ready for the user to review and send.
struct MeetingNotesEmailDraft {
    QStringList recipients; // in attendee order, each address once
    QString subject;
    QString body; // plain text ending with one line feed
    std::optional<MeetingNotesEmailAttachment> attachment;

    bool operator==(const MeetingNotesEmailDraft&) const = default;
};

} // namespace cindral
