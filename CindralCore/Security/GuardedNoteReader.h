#pragma once

#include "Security/GuardedNote.h"

#include <QString>

#include <cstdint>
#include <expected>

namespace cindral {

// Reads one Markdown note of a vault by a vault-relative path from an untrusted
// source (a model's tool call, an automation parameter, a query service). It
// refuses anything but an ordinary Markdown file inside the vault and never writes.
namespace GuardedNoteReader {

inline constexpr int64_t maxBytes = 2'097'152;

struct ValidatedPath {
    QString relativePath; // normalised
    QString url;          // absolute path inside the vault
    bool operator==(const ValidatedPath&) const = default;
};

// "\" to "/", "//" to "/", leading "./" removed; nothing else.
QString normalize(const QString& relativePath);

// Applies the path rules and checks the file it names without reading it.
std::expected<ValidatedPath, GuardedNoteReadError> validatedURL(const QString& relativePath, const QString& vaultRoot);

// The file is opened once, without following a symbolic link as its last
// component; the checks then look at that opened file (where it really lies,
// its type and size), so a file swapped for a link after the checks is never
// read. At most the limit plus one byte is read.
std::expected<GuardedNote, GuardedNoteReadError> read(const QString& relativePath, const QString& vaultRoot);

} // namespace GuardedNoteReader

} // namespace cindral
