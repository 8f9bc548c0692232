#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QMimeData;

// What a folder row of the sidebar does with files dropped on it: lights up
// while a drag hovers, moves the file the sidebar itself is dragging, or
// reads each dropped item as a file and asks the row to move it. It does no
// file work itself.
struct VaultFileMoveDropDelegate {
    std::function<void(bool)> setTargeted;
    std::function<bool()> moveCurrentDraggedFile;
    std::function<void(const QString& path)> moveFile;
    std::function<void()> onAcceptedDrop;
    std::function<void()> onDecodeFailure;

    // The MIME types read, in order of preference: file URLs (and URLs), then plain text.
    static const QStringList& acceptedMimeTypes();
    // A dropped item as a file path: URLs as they are, text as a URL when it
    // is a file URL and as a path otherwise, bytes as a URL or as text.
    static std::optional<QString> decodeDroppedURL(const QVariant& item);

    void entered() const;
    void exited() const;
    // Returns whether the drop was taken. Moves are started on the main
    // thread's next turn, one for each item.
    bool perform(const QMimeData* data) const;
};

// The drag payload of a vault file, in the forms the delegate reads. The
// caller owns the result.
QMimeData* vaultFileDragMimeData(const QString& path);
