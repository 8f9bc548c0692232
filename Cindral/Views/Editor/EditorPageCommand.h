#pragma once

#include "Views/Editor/EditorPagePayloads.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QUuid>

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
    };
    QUuid id;
    Kind kind = Kind::focus;
    QString text;                 // markdown, format name
    MarkdownEditorTextRange range; // replace, reveal
    qint64 cursorOffset = 0;
    QList<MarkdownEditorTextRange> ranges; // restored blocks
    QString title;
    QString detail;

    struct PageCall {
        QString functionName; // empty: nothing to send
        QJsonArray args;
        bool operator==(const PageCall&) const = default;
    };
    // The page function and its arguments for this command.
    PageCall pageCall() const;
};
