#pragma once

#include "Views/Editor/EditorPagePayloads.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// One editor command on its way to the page, delivered once per id. The
// note editor's command requests are turned into these.
struct EditorPageCommand {
    enum class Kind {
        insertMarkdown,
        replaceMarkdownRange,
        insertMarkdownPlacingCursor,
        applyFormat,
        revealRange,
        highlightRestoredBlocks,
        undo,
        redo,
        toggleBold,
        toggleItalic,
        toggleInlineCode,
        insertLink,
        insertWikiLink,
        deleteLine,
        find,
        focus,
        insertResearchCitation,
        prepareResearchCitation,
    };
    QUuid id;
    Kind kind = Kind::focus;
    QString text;                 // markdown, format name
    MarkdownEditorTextRange range; // replace, reveal
    qint64 cursorOffset = 0;
    QList<MarkdownEditorTextRange> ranges; // restored blocks
    QString title;
    QString detail;
    // insertResearchCitation: the request as the page reads it.
    QJsonObject researchRequest;
    // prepareResearchCitation.
    QString prepareID;
    QString documentKey;
    QString document;
    std::optional<MarkdownEditorTextRange> selection;

    struct PageCall {
        QString functionName; // empty: nothing to send
        QJsonArray args;
        bool operator==(const PageCall&) const = default;
    };
    // The page function and its arguments for this command.
    PageCall pageCall() const;
};
