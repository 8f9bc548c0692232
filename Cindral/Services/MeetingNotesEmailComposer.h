#pragma once

#include "Meetings/MeetingNotesEmailComposeOutcome.h"
#include "Meetings/MeetingNotesEmailDraft.h"

#include <QString>

// Opens an e-mail of meeting notes for the user to review; never sends mail.
class MeetingNotesEmailComposing {
public:
    virtual ~MeetingNotesEmailComposing() = default;
    virtual cindral::MeetingNotesEmailComposeOutcome compose(const cindral::MeetingNotesEmailDraft& draft) = 0;
};

// The desktop's composer: the mail client with the note attached when it
// can take attachments, else a "mailto" link (which cannot carry the file).
class AppKitMeetingNotesEmailComposer final : public MeetingNotesEmailComposing {
public:
    cindral::MeetingNotesEmailComposeOutcome compose(const cindral::MeetingNotesEmailDraft& draft) override;

    // The attachment's file name: characters that paths or mail clients
    // trip over become "-", a blank name becomes "Meeting Notes", and ".md"
    // is added.
    static QString attachmentFileName(const QString& filename);
};
