#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A saved reference to a vault folder: its canonical path with the device and
// inode it had, so that a different folder later found at that path is not
// taken for it. Stored as compact JSON {"path", "device", "inode"}.
namespace VaultBookmark {

struct Resolved {
    QString path;
    // The folder is the same but its canonical path is spelled differently
    // now (a link on the way changed): make a fresh bookmark.
    bool isStale = false;
    bool operator==(const Resolved&) const = default;
};

// Nothing when the folder is missing or not a directory.
std::optional<QByteArray> make(const QString& folderPath);
// Nothing when the data is damaged, the folder is gone, or another folder now
// stands at the path.
std::optional<Resolved> resolve(const QByteArray& data);

} // namespace VaultBookmark
