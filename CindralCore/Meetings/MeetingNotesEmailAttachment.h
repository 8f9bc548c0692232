#pragma once

#include <QString>

namespace cindral {

// The meeting note as a Markdown file attached to the e-mail.
struct MeetingNotesEmailAttachment {
    QString filename; // as the caller passed it; made safe when the file is written
    QString markdown;

    bool operator==(const MeetingNotesEmailAttachment&) const = default;
};

} // namespace cindral
