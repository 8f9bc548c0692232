#pragma once

#include "Editor/MarkdownEditorTextRange.h"
#include "Research/ResearchCitationInsertion.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>
#include <variant>

namespace cindral {

// What native code asks the editor page to do to the open note.
namespace MarkdownEditorCommands {

struct InsertMarkdown {
    QString text;
    bool operator==(const InsertMarkdown&) const = default;
};
struct ReplaceMarkdownRange {
    std::int64_t location = 0;
    std::int64_t length = 0;
    QString markdown;
    bool operator==(const ReplaceMarkdownRange&) const = default;
};
struct InsertResearchCitation {
    ResearchCitationInsertion::Request request;
    bool operator==(const InsertResearchCitation&) const = default;
};
struct PrepareResearchCitation {
    QUuid id;
    QString documentKey;
    QString document;
    std::optional<MarkdownEditorTextRange> selection;
    bool operator==(const PrepareResearchCitation&) const = default;
};
struct InsertMarkdownPlacingCursor {
    QString text;
    std::int64_t cursorOffset = 0;
    bool operator==(const InsertMarkdownPlacingCursor&) const = default;
};
struct ApplyFormat {
    QString format;
    bool operator==(const ApplyFormat&) const = default;
};
struct RevealRange {
    std::int64_t location = 0;
    std::int64_t length = 0;
    bool operator==(const RevealRange&) const = default;
};
struct HighlightRestoredBlocks {
    QList<MarkdownEditorTextRange> ranges;
    QString title;
    QString detail;
    bool operator==(const HighlightRestoredBlocks&) const = default;
};
// The commands without a payload.
enum class Action { undo, redo, toggleBold, toggleItalic, toggleInlineCode, insertLink, insertWikiLink, deleteLine, find, focus };

} // namespace MarkdownEditorCommands

using MarkdownEditorCommand =
    std::variant<MarkdownEditorCommands::InsertMarkdown, MarkdownEditorCommands::ReplaceMarkdownRange,
                 MarkdownEditorCommands::InsertResearchCitation, MarkdownEditorCommands::PrepareResearchCitation,
                 MarkdownEditorCommands::InsertMarkdownPlacingCursor, MarkdownEditorCommands::ApplyFormat,
                 MarkdownEditorCommands::RevealRange, MarkdownEditorCommands::HighlightRestoredBlocks,
                 MarkdownEditorCommands::Action>;

} // namespace cindral
