#include "History/TrustLedgerStore.h"

#include "Platform/UnicodeText.h"

#include <QDir>
#include <QFile>
#include <QMutex>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cindral {

namespace {

QMutex& ledgerLock()
{
    static QMutex lock;
    return lock;
}

QString errnoText(const QString& what)
{
    return what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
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

TrustLedgerStore::TrustLedgerStore(QString directory)
    : m_directory(std::move(directory))
{
}

QString TrustLedgerStore::fileURL(const QDateTime& date) const
{
    const QDate day = date.toUTC().date();
    const QString name = QString::asprintf("%04d-%02d.jsonl", day.isValid() ? day.year() : 0, day.isValid() ? day.month() : 0);
    return QDir(m_directory).filePath(name);
}

std::expected<void, QString> TrustLedgerStore::append(const TrustLedger::Entry& entry) const
{
    if (!QDir().mkpath(m_directory))
        return std::unexpected(QStringLiteral("Could not create the ledger folder ") + m_directory);
    QByteArray line = entry.toJsonLine();
    line.append('\n');
    const QByteArray path = QFile::encodeName(fileURL(entry.timestamp()));

    QMutexLocker locker(&ledgerLock());
    const int fd = ::open(path.constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return std::unexpected(errnoText(QStringLiteral("Could not open ") + QFile::decodeName(path)));

    // A write that died part way leaves a last line without its line feed;
    // end it first so that the new entry is not glued onto the broken one.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        char last = '\n';
        if (::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n')
            line.prepend('\n');
    }
    const bool written = writeAll(fd, line);
    const QString error = written ? QString() : errnoText(QStringLiteral("Could not write ") + QFile::decodeName(path));
    ::close(fd);
    if (!written)
        return std::unexpected(error);
    return {};
}

QList<TrustLedger::Entry> TrustLedgerStore::entries() const
{
    QList<TrustLedger::Entry> result;
    QDir dir(m_directory);
    if (!dir.exists())
        return result;
    QStringList names;
    for (const QString& name : dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort)) {
        if (name.endsWith(QLatin1String(".jsonl")) && !name.startsWith(QLatin1Char('.')))
            names.append(name);
    }
    std::stable_sort(names.begin(), names.end());
    for (const QString& name : names) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        // A file that is not valid UTF-8 is skipped whole.
        if (!UnicodeText::decodeUtf8(bytes))
            continue;
        for (QByteArray line : bytes.split('\n')) {
            if (line.endsWith('\r'))
                line.chop(1);
            if (line.trimmed().isEmpty())
                continue;
            if (auto entry = TrustLedger::Entry::fromJsonLine(line))
                result.append(std::move(*entry));
        }
    }
    return result;
}

} // namespace cindral
