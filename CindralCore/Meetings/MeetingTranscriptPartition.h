#pragma once

#include <QString>

#include <optional>

namespace cindral {

// A minutes note split into the views its readers need: the user's own text
// (corpus), the text an answer may quote (answerable, transcript kept), and
// line-stable forms of both in which the left-out parts are overwritten with
// spaces so that line numbers and UTF-16 offsets are those of the note.
struct MeetingTranscriptPartition {
    QString corpusMarkdown;
    QString answerableMarkdown;
    std::optional<QString> derivedMarkdown;    // the derived block without its two marker lines
    std::optional<QString> transcriptMarkdown; // the transcript section, heading included
    QString lineStableCorpusMarkdown;
    QString lineStableAnswerableMarkdown;

    // The partition of a note that has nothing to leave out.
    static MeetingTranscriptPartition unchanged(const QString& text)
    {
        return {text, text, std::nullopt, std::nullopt, text, text};
    }

    bool operator==(const MeetingTranscriptPartition&) const = default;
};

} // namespace cindral
