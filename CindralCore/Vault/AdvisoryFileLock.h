#pragma once

#include <QString>

namespace cindral {

// An exclusive advisory lock (flock) that serialises the read, compare and
// replace of one path among cooperating writers, in this process and others,
// held for the object's life. The lock is taken on a small lock file kept
// outside the vault and named after the symlink-resolved path: the note
// itself is replaced by renames, so a lock on it would not outlive a write,
// and lock files must not show up in the user's folders.
class AdvisoryFileLock {
public:
    explicit AdvisoryFileLock(const QString& path);
    ~AdvisoryFileLock();
    AdvisoryFileLock(const AdvisoryFileLock&) = delete;
    AdvisoryFileLock& operator=(const AdvisoryFileLock&) = delete;

    // False when the lock file could not be made or locked.
    bool isLocked() const { return m_fd >= 0; }

    // The folder that holds the lock files.
    static QString lockFolder();

private:
    int m_fd = -1;
};

} // namespace cindral
