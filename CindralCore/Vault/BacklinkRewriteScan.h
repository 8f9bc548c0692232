#pragma once

#include "Ask/EditPlan.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <expected>
#include <functional>
#include <optional>

namespace cindral {

// Before a note is renamed or moved: one walk over the vault that proposes
// the wiki-link edits of every note that links to it, the manuscript plans
// whose chapter list must follow a moved note, the canvases the caller
// rewrites itself, and the notes that could not be examined. Writes nothing.
struct BacklinkRewriteScan {
    // The vault-relative path of a moved note before and after the move.
    struct PathMove {
        QString from;
        QString to;
        bool operator==(const PathMove&) const = default;
    };
    // A manuscript note (canonical path) with its chapter path replaced.
    struct PathEdit {
        QString url;
        QString original;
        QString updated;
        bool operator==(const PathEdit&) const = default;
    };
    // Rewrites the chapter list of a manuscript plan held in a note's
    // frontmatter: nothing when the note lists no such chapter, an error
    // message when the plan is invalid.
    using ChapterRewriter =
        std::function<std::expected<std::optional<QString>, QString>(const QString& text, const PathMove& move)>;

    struct Request {
        QString oldBaseName;
        QString newBaseName; // equal to oldBaseName for a plain move
        QString vaultRoot;
        QString excluding;   // the note being renamed or moved
        std::optional<PathMove> manuscriptMove;
        // Without it, manuscript plans are not followed (their notes are still
        // examined for wiki links).
        ChapterRewriter rewriteChapterPath;
        std::function<bool(const QString& path)> isDataless;
        bool collectsCanvases = false;
        // Asked before each entry with the entries examined and files read so far.
        std::function<bool(qsizetype examined, qsizetype read)> shouldStop;
        // Reads a note's text; nothing when it cannot. Defaults to a UTF-8 read.
        std::function<std::optional<QString>(const QString& path)> read;
    };

    EditPlan plan;
    QStringList unavailable;        // notes whose content is not on this computer
    QStringList unreadable;         // failed reads, and notes that resolve outside the vault
    QList<PathEdit> manuscriptEdits;
    QStringList invalidManuscripts;
    QStringList canvasURLs;
    bool stoppedEarly = false;

    bool isComplete() const { return unavailable.isEmpty() && unreadable.isEmpty() && invalidManuscripts.isEmpty(); }

    static BacklinkRewriteScan scan(const Request& request);
};

} // namespace cindral
