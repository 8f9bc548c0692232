#include "Security/GuardedNoteReader.h"

#include "Platform/UnicodeText.h"
#include "Security/NoteEncryption.h"
#include "Vault/TarvelGeneratedArtifactPolicy.h"
#include "Vault/VaultPathContainment.h"
#include "Vault/VaultScanPolicy.h"

#include <QFile>

#include <cerrno>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cindral::GuardedNoteReader {

namespace {

using Error = GuardedNoteReadError;

// Owns one file descriptor.
class FileHandle {
public:
    explicit FileHandle(int fd = -1)
        : m_fd(fd)
    {
    }
    ~FileHandle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileHandle(FileHandle&& other) noexcept
        : m_fd(std::exchange(other.m_fd, -1))
    {
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    FileHandle& operator=(FileHandle&&) = delete;

    int fd() const { return m_fd; }

private:
    int m_fd;
};

struct OpenedNote {
    ValidatedPath path;
    FileHandle file;
    struct stat status {};
};

// Steps on the path text alone; the first rules report the caller's path unchanged.
std::expected<ValidatedPath, Error> checkPathRules(const QString& relativePath, const QString& vaultRoot)
{
    const QString normalized = normalize(relativePath);
    const QStringList components = normalized.split(u'/');
    if (normalized.isEmpty() || normalized.startsWith(u'/') || normalized.startsWith(u'~')
        || components.contains(QStringLiteral("..")))
        return std::unexpected(Error::pathRejected(relativePath));

    const QString& name = components.last();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : UnicodeText::lowercased(name.mid(dot + 1));
    if (extension != u"md" && extension != u"markdown")
        return std::unexpected(Error::pathRejected(normalized));

    for (const QString& component : components) {
        if (component.isEmpty() || VaultScanPolicy::shouldSkipUserVisibleDirectoryName(component))
            return std::unexpected(Error::pathRejected(normalized));
    }

    // The containment join percent-decodes; escaping "%" keeps names such as "100% done.md" literal.
    QString escaped = normalized;
    escaped.replace(u'%', QStringLiteral("%25"));
    const auto url = VaultPathContainment::containedURL(escaped, vaultRoot);
    if (!url)
        return std::unexpected(Error::pathRejected(normalized));
    return ValidatedPath{normalized, *url};
}

// Where the opened file really lies, read from the descriptor itself.
std::optional<QString> openedFilePath(int fd)
{
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    QByteArray target(4096, Qt::Uninitialized);
    const ssize_t length = ::readlink(link.constData(), target.data(), size_t(target.size()));
    if (length <= 0 || length >= target.size())
        return std::nullopt;
    target.truncate(length);
    return QFile::decodeName(target);
}

std::expected<OpenedNote, Error> openChecked(const QString& relativePath, const QString& vaultRoot)
{
    auto validated = checkPathRules(relativePath, vaultRoot);
    if (!validated)
        return std::unexpected(validated.error());
    const QString normalized = validated->relativePath;

    // O_NOFOLLOW refuses a link as the last component; O_NONBLOCK keeps a FIFO
    // from blocking the open, and has no effect on regular files.
    const QByteArray native = QFile::encodeName(validated->url);
    int fd = -1;
    do {
        fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (errno == ELOOP)
            return std::unexpected(Error::pathRejected(normalized));
        return std::unexpected(Error::notFound(normalized));
    }
    OpenedNote opened{std::move(*validated), FileHandle(fd), {}};

    if (::fstat(fd, &opened.status) != 0)
        return std::unexpected(Error::notFound(normalized));
    if (!S_ISREG(opened.status.st_mode))
        return std::unexpected(Error::pathRejected(normalized));
    // Folders on the way may be links; what counts is where the opened file lies.
    const auto realPath = openedFilePath(fd);
    if (!realPath || !VaultPathContainment::contains(*realPath, vaultRoot, false))
        return std::unexpected(Error::pathRejected(normalized));
    const int64_t size = std::max<int64_t>(opened.status.st_size, 0);
    if (size > maxBytes)
        return std::unexpected(Error::tooLarge(normalized, size));
    return opened;
}

// Reads up to `limit` bytes; absent on a read error.
std::optional<QByteArray> readUpTo(int fd, int64_t limit)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(std::min<int64_t>(limit, 1 << 20)));
    char buffer[64 * 1024];
    while (bytes.size() < limit) {
        const size_t wanted = size_t(std::min<int64_t>(sizeof buffer, limit - bytes.size()));
        const ssize_t n = ::read(fd, buffer, wanted);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (n == 0)
            break;
        bytes.append(buffer, n);
    }
    return bytes;
}

QDateTime modificationDate(const struct stat& status)
{
    const qint64 ms = qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1'000'000;
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

} // namespace

QString normalize(const QString& relativePath)
{
    QString path = relativePath;
    path.replace(u'\\', u'/');
    while (path.contains(QStringLiteral("//")))
        path.replace(QStringLiteral("//"), QStringLiteral("/"));
    while (path.startsWith(QStringLiteral("./")))
        path.remove(0, 2);
    return path;
}

std::expected<ValidatedPath, GuardedNoteReadError> validatedURL(const QString& relativePath, const QString& vaultRoot)
{
    auto opened = openChecked(relativePath, vaultRoot);
    if (!opened)
        return std::unexpected(opened.error());
    return std::move(opened->path);
}

std::expected<GuardedNote, GuardedNoteReadError> read(const QString& relativePath, const QString& vaultRoot)
{
    auto opened = openChecked(relativePath, vaultRoot);
    if (!opened)
        return std::unexpected(opened.error());
    const QString& normalized = opened->path.relativePath;

    // One byte past the limit is enough to tell that the file grew too large.
    const auto bytes = readUpTo(opened->file.fd(), maxBytes + 1);
    if (!bytes)
        return std::unexpected(Error::unreadable(normalized));
    if (bytes->size() > maxBytes) {
        struct stat now {};
        const int64_t size = ::fstat(opened->file.fd(), &now) == 0 ? std::max<int64_t>(now.st_size, bytes->size())
                                                                   : bytes->size();
        return std::unexpected(Error::tooLarge(normalized, size));
    }

    QString text = QString::fromUtf8(*bytes);
    if (NoteEncryption::encryptionMarkerValue(text))
        return std::unexpected(Error::locked(normalized));

    GuardedNote note;
    note.relativePath = normalized;
    note.url = opened->path.url;
    note.text = std::move(text);
    note.modified = modificationDate(opened->status);
    note.bytes = bytes->size();
    note.isGenerated = TarvelGeneratedArtifactPolicy::isGeneratedArtifactPath(normalized);
    return note;
}

} // namespace cindral::GuardedNoteReader
