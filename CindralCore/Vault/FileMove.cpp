#include "Vault/FileMove.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cindral::FileMove {

std::expected<void, FileSystemError> moveWithoutReplacing(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return {};
    const int error = errno;
    if (error != EINVAL && error != ENOSYS && error != ENOTSUP)
        return std::unexpected(FileSystemError{from, error});

    struct stat st;
    if (::lstat(source.constData(), &st) != 0)
        return std::unexpected(FileSystemError{from, errno});
    if (!S_ISDIR(st.st_mode)) {
        if (::link(source.constData(), target.constData()) != 0)
            return std::unexpected(FileSystemError{to, errno});
        if (::unlink(source.constData()) != 0) {
            const int unlinkError = errno;
            ::unlink(target.constData());
            return std::unexpected(FileSystemError{from, unlinkError});
        }
        return {};
    }
    // Folders cannot be hard-linked; a target made between the check and the
    // rename is the one case this fallback cannot refuse.
    struct stat existing;
    if (::lstat(target.constData(), &existing) == 0)
        return std::unexpected(FileSystemError{to, EEXIST});
    if (::rename(source.constData(), target.constData()) != 0)
        return std::unexpected(FileSystemError{from, errno});
    return {};
}

} // namespace cindral::FileMove
