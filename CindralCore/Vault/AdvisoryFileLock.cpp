#include "Vault/AdvisoryFileLock.h"

#include "Vault/VaultPathContainment.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cindral {

QString AdvisoryFileLock::lockFolder()
{
    // Only folders the user alone owns: a shared temporary folder would let
    // another account plant the lock folder or its files.
    static const QString folder = [] {
        QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (base.isEmpty() || !QDir(base).exists()) {
            base = qEnvironmentVariable("XDG_CACHE_HOME");
            if (base.isEmpty())
                base = QDir::homePath() + QStringLiteral("/.cache");
            QDir().mkpath(base);
        }
        const QString path = base + QStringLiteral("/tarvel-locks");
        const QByteArray encoded = QFile::encodeName(path);
        ::mkdir(encoded.constData(), 0700);
        struct stat st;
        if (::lstat(encoded.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
            return QString();
        return path;
    }();
    return folder;
}

AdvisoryFileLock::AdvisoryFileLock(const QString& path)
{
    if (lockFolder().isEmpty())
        return;
    const QByteArray key = QCryptographicHash::hash(VaultPathContainment::canonical(path).toUtf8(),
                                                    QCryptographicHash::Sha256).toHex();
    const QByteArray lockPath = QFile::encodeName(lockFolder()) + '/' + key + ".lock";
    int fd;
    do {
        fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return;
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        ::close(fd);
        return;
    }
    m_fd = fd;
}

AdvisoryFileLock::~AdvisoryFileLock()
{
    if (m_fd >= 0) {
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
    }
}

} // namespace cindral
