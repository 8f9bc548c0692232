#pragma once

#include <QDateTime>
#include <QString>

#include <expected>
#include <functional>
#include <optional>

namespace cindral {

// Writes Markdown notes inside a vault: new notes under free names (a title
// heading, or a rendered template), and rewrites that refuse when the note
// changed since it was read. Every path passes the containment rule; every
// successful write is recorded as the system's own.
namespace VaultNoteWriter {

struct CreatedMarkdownNote {
    QString relativePath;
    QString text;
    double mtime = 0;
    bool operator==(const CreatedMarkdownNote&) const = default;
};

struct CreatedTemplateNote {
    QString relativePath;
    QString text;
    double mtime = 0;
    std::optional<qsizetype> cursorOffset;
    bool operator==(const CreatedTemplateNote&) const = default;
};

struct WriteError {
    enum class Kind { PathRejected, Conflict, UnreadableExisting, WriteFailed };
    Kind kind = Kind::WriteFailed;
    QString text;        // the refused path, the unreadable path, or the failure's description
    double mtime = 0;    // for Conflict: the modification time of what is on disk
    bool operator==(const WriteError&) const = default;
};

// A file's content modification time in seconds since 1970; 0 when unreadable.
double modificationTime(const QString& path);

// Writes a note atomically; with `baseMtime`, refuses (Conflict) when the
// file on disk changed since then. Returns the new modification time.
std::expected<double, WriteError> write(const QString& vaultRoot, const QString& relativePath, const QString& text,
                                        std::optional<double> baseMtime);
// A new note "# Name" with exactly this name; Conflict when taken.
std::expected<CreatedMarkdownNote, WriteError> createMarkdown(const QString& vaultRoot,
                                                              const std::optional<QString>& folderRelativePath,
                                                              const QString& name);
// The first free name of "Base", "Base 2", ... "Base 10000".
std::expected<CreatedMarkdownNote, WriteError> createMarkdownUnique(const QString& vaultRoot,
                                                                    const std::optional<QString>& folderRelativePath,
                                                                    const QString& baseName);
// A new note named after the template, holding the rendered template.
// `now` gives the date the template renders; the current time by default.
std::expected<CreatedTemplateNote, WriteError> createMarkdownFromTemplate(
    const QString& vaultRoot, const std::optional<QString>& folderRelativePath, const QString& templateRelativePath,
    const std::function<QDateTime()>& now = {});

} // namespace VaultNoteWriter

} // namespace cindral
