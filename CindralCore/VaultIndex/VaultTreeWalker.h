#pragma once

// Internal to the vault index: a depth-first walk of a folder that lets the
// visitor prune folders, with each item's type, modification time and size
// from one lstat. Symbolic links are reported but never followed.

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace cindral::VaultTreeWalker {

struct Item {
    QString path;         // absolute, "/"-separated
    QString relativePath; // below the root, no leading "/"
    QString name;         // last path component
    bool statOk = false;
    bool isDirectory = false;
    bool isRegularFile = false;
    double mtime = 0;     // seconds since 1970, fractions kept
    std::int64_t size = 0;
};

enum class Visit { descend, skipDescendants, stop };

// False when the root cannot be listed. Items within a folder come in name
// order; a folder's items follow it directly.
bool walk(const QString& root, const std::function<Visit(const Item&)>& visitor);

// lstat of one path: type, time and size; nothing when it fails.
std::optional<Item> stat(const QString& path);

} // namespace cindral::VaultTreeWalker
