#pragma once

#include "Meetings/MeetingTranscriptPartition.h"

#include <QLatin1StringView>
#include <QString>

namespace cindral {

// Recognises minutes notes that embed their transcript and splits them into
// a MeetingTranscriptPartition, so that analyses read the user's own text and
// never the transcript or the block the application derived from it.
namespace MeetingTranscriptCorpus {

inline constexpr QLatin1StringView derivedStartSentinel{"<!-- tarvel:meeting-derived:start -->"};
inline constexpr QLatin1StringView derivedEndSentinel{"<!-- tarvel:meeting-derived:end -->"};

// Never fails. A note without an embedded transcript reference, or with
// neither a derived block nor a transcript section, gives every text unchanged.
MeetingTranscriptPartition partition(const QString& text);

// The corpus text: an ordinary note unchanged, a minutes note without its
// derived block and embedded transcript.
QString excludingEmbeddedTranscript(const QString& text);

} // namespace MeetingTranscriptCorpus

} // namespace cindral
