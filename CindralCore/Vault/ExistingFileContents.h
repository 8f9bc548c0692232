#pragma once

#include "Vault/FileSystemError.h"

#include <QString>

#include <expected>
#include <optional>

namespace cindral {

// A file that exists but cannot be read now (no permission, not UTF-8, or
// evicted to the cloud). A rewrite must not treat it as empty.
struct ExistingFileReadError {
    enum class Kind { Unreadable };
    Kind kind = Kind::Unreadable;
    QString path;
    FileSystemError underlying; // code 0 for text that is not valid UTF-8
    bool operator==(const ExistingFileReadError&) const = default;
};

namespace ExistingFileContents {

// The current text of a file about to be rewritten: nothing when there is no
// file (a rewrite may create it), an error when it cannot be read.
std::expected<std::optional<QString>, ExistingFileReadError> forRewrite(const QString& path);

// Strict UTF-8 decoding that keeps a byte-order mark; nothing when invalid.
std::optional<QString> decodedUtf8(const QByteArray& bytes);

} // namespace ExistingFileContents

} // namespace cindral
