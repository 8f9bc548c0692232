#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace cindral {

// One note read by an untrusted vault-relative path.
struct GuardedNote {
    QString relativePath; // normalised
    QString url;          // absolute path of the file inside the vault
    QString text;         // UTF-8, invalid sequences as U+FFFD
    QDateTime modified;   // UTC content-modification date
    int64_t bytes = 0;    // bytes read
    bool isGenerated = false;

    bool operator==(const GuardedNote&) const = default;
};

struct GuardedNoteReadError {
    enum class Kind {
        pathRejected, // a path rule failed, the path leaves the vault, or not a plain regular file
        notFound,     // the file's attributes cannot be read
        locked,       // a locked-note envelope
        tooLarge,     // over the size limit; `bytes` holds the size seen
        unreadable,   // the contents cannot be read
    };

    Kind kind = Kind::pathRejected;
    QString path;
    int64_t bytes = 0; // tooLarge only

    static GuardedNoteReadError pathRejected(const QString& p) { return {Kind::pathRejected, p, 0}; }
    static GuardedNoteReadError notFound(const QString& p) { return {Kind::notFound, p, 0}; }
    static GuardedNoteReadError locked(const QString& p) { return {Kind::locked, p, 0}; }
    static GuardedNoteReadError tooLarge(const QString& p, int64_t size) { return {Kind::tooLarge, p, size}; }
    static GuardedNoteReadError unreadable(const QString& p) { return {Kind::unreadable, p, 0}; }

    bool operator==(const GuardedNoteReadError&) const = default;
};

} // namespace cindral
