#pragma once

#include <QString>

namespace cindral {

// A failed file-system call: the path it concerned and the system's error
// number. Callers word their own message for the user.
struct FileSystemError {
    QString path;
    int code = 0; // errno
    QString description() const;
    bool operator==(const FileSystemError&) const = default;
};

} // namespace cindral
