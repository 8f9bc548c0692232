#pragma once

#include "Ask/EditHunk.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include <optional>

namespace cindral {

// The changes to one note, computed from the text as it was read.
struct FileEdit {
    QString id;    // the caller's key for the note, usually its path
    QString title;
    QString originalText;
    QList<EditHunk> hunks;

    // No file edit when the proposed text has the same lines as the original.
    static std::optional<FileEdit> make(const QString& id, const QString& title, const QString& originalText,
                                        const QString& proposedText, int context = 2);
    // The original text with only the approved hunks applied. The caller makes
    // sure the note on disk still holds `originalText` before writing.
    QString applying(const QSet<QString>& approvedHunkIDs) const;

    bool operator==(const FileEdit&) const = default;
};

// A titled, reviewable set of file edits.
struct EditPlan {
    QUuid id;
    QString title;
    QList<FileEdit> files;

    // Keeps only the file edits that have hunks, in order.
    static EditPlan make(const QString& title, const QList<FileEdit>& files);
    bool isEmpty() const { return files.isEmpty(); }
    qsizetype hunkCount() const;

    bool operator==(const EditPlan&) const = default;
};

} // namespace cindral
