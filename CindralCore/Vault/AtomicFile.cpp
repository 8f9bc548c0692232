#include "Vault/AtomicFile.h"

#include "Vault/VaultPathContainment.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cindral::AtomicFile {

namespace {

QString parentOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QStringLiteral(".");
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

} // namespace

void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

std::expected<void, FileSystemError> write(const QString& path, const QByteArray& bytes)
{
    return write(path, bytes, {});
}

std::expected<void, FileSystemError> write(const QString& path, const QByteArray& bytes,
                                           const std::function<bool()>& beforeReplace)
{
    QString target = path;
    struct stat st;
    const QByteArray encodedPath = QFile::encodeName(path);
    if (::lstat(encodedPath.constData(), &st) == 0 && S_ISLNK(st.st_mode))
        target = VaultPathContainment::canonical(path);
    const QByteArray encodedTarget = QFile::encodeName(target);
    const bool replacing = ::stat(encodedTarget.constData(), &st) == 0;
    if (replacing && S_ISDIR(st.st_mode))
        return std::unexpected(FileSystemError{path, EISDIR});

    const QString folder = parentOf(target);
    const QString name = target.mid(target.lastIndexOf(QLatin1Char('/')) + 1);
    QString temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = folder + QStringLiteral("/.") + name + QStringLiteral(".tarvel-")
            + QString::number(QRandomGenerator::global()->generate64(), 36) + QStringLiteral(".tmp");
        fd = ::open(QFile::encodeName(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return std::unexpected(FileSystemError{path, errno});
    }
    if (fd < 0)
        return std::unexpected(FileSystemError{path, EEXIST});
    const QByteArray encodedTemporary = QFile::encodeName(temporary);
    auto fail = [&](int code) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(encodedTemporary.constData());
        return std::unexpected(FileSystemError{path, code});
    };
    if (replacing && ::fchmod(fd, st.st_mode & 07777) != 0)
        return fail(errno);
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0)
        return fail(errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0)
        return fail(errno);
    if (beforeReplace && !beforeReplace())
        return fail(ECANCELED);
    if (::rename(encodedTemporary.constData(), encodedTarget.constData()) != 0)
        return fail(errno);
    syncFolder(folder);
    return {};
}

} // namespace cindral::AtomicFile
