#pragma once

#include "Vault/ExistingFileContents.h"
#include "Vault/FileSystemError.h"

#include <QString>

#include <expected>
#include <functional>
#include <optional>

namespace cindral {

struct CoordinatedTextFileError {
    enum class Kind {
        Unreadable,         // the current file could not be read; `file` says why
        TransformFailed,    // the caller's transform refused; `transformMessage` says why
        WriteFailed,        // the atomic replace failed; the old file is whole
        CoordinationFailed, // no lock could be taken on the path or its folder
    };
    Kind kind = Kind::WriteFailed;
    FileSystemError file;
    QString transformMessage;
    bool operator==(const CoordinatedTextFileError&) const = default;
};

namespace CoordinatedTextFile {

// Takes the current text (nothing when there is no file) and gives the text
// to write, nothing to leave the file alone, or an error message.
using Transform = std::function<std::expected<std::optional<QString>, QString>(const std::optional<QString>& current)>;

// One read-modify-write of a UTF-8 text file under an advisory lock on the
// path, so that cooperating writers cannot change it between the read and
// the atomic replace. Returns what was written, or nothing when the
// transform asked to write nothing (the file is then untouched).
std::expected<std::optional<QString>, CoordinatedTextFileError> readModifyWrite(const QString& path,
                                                                               const Transform& transform);

} // namespace CoordinatedTextFile

} // namespace cindral
