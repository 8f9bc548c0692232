#pragma once

namespace cindral {

// What opening a draft managed to do.
enum class MeetingNotesEmailComposeOutcome {
    openedBasicDraft,                  // a mail link opened a draft without attachment
    openedBasicDraftWithoutAttachment, // a mail link opened it, but could not carry the attachment
    openedMailDraft,                   // the mail client took it, attachment included
    unavailable,
};

} // namespace cindral
