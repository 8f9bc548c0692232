#include "Vault/VaultRenameIdentity.h"

#include "Platform/UnicodeText.h"
#include "Vault/FileMove.h"
#include "Vault/VaultPathContainment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <sys/stat.h>

namespace cindral {

QString CaseOnlyRenameError::message() const
{
    return QStringLiteral("Couldn't change the capitalisation of ") + oldName
        + QStringLiteral(". The note was not changed.");
}

namespace VaultRenameIdentity {

namespace {

QString nameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString folderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

bool sameText(const QString& a, const QString& b)
{
    return a == b || UnicodeText::canonicallyEqual(a, b);
}

bool sameIgnoringCase(const QString& a, const QString& b)
{
    return sameText(UnicodeText::lowercased(a), UnicodeText::lowercased(b));
}

bool itemExists(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

bool isConfirmed(const QString& from, const QString& to)
{
    const std::optional<QString> newSpelling = onDiskSpelling(to);
    const std::optional<QString> oldSpelling = onDiskSpelling(from);
    return newSpelling && sameText(*newSpelling, nameOf(to)) && (!oldSpelling || !sameText(*oldSpelling, nameOf(from)));
}

} // namespace

std::optional<FileIdentity> identity(const QString& path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || st.st_ino == 0)
        return std::nullopt;
    return FileIdentity{quint64(st.st_dev), quint64(st.st_ino)};
}

bool isSameFile(const QString& a, const QString& b)
{
    const auto ia = identity(a);
    const auto ib = identity(b);
    return ia && ib && *ia == *ib;
}

std::optional<QString> onDiskSpelling(const QString& path)
{
    const QDir folder(folderOf(path));
    if (!folder.exists())
        return std::nullopt;
    const QStringList entries = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                 QDir::Unsorted);
    const QString name = nameOf(path);
    for (const QString& entry : entries) {
        if (sameText(entry, name))
            return entry;
    }
    if (!itemExists(path))
        return std::nullopt;
    for (const QString& entry : entries) {
        if (sameIgnoringCase(entry, name))
            return entry;
    }
    return std::nullopt;
}

bool directoryEntryExists(const QString& pathSpelledExactly)
{
    const std::optional<QString> spelling = onDiskSpelling(pathSpelledExactly);
    return spelling && sameText(*spelling, nameOf(pathSpelledExactly));
}

bool isCaseOnlyRename(const QString& from, const QString& to)
{
    const QString s = VaultPathContainment::standardized(from);
    const QString t = VaultPathContainment::standardized(to);
    if (s == t || folderOf(s) != folderOf(t) || !itemExists(t))
        return false;
    if (directoryEntryExists(t))
        return false;
    const auto is = identity(s);
    const auto it = identity(t);
    if (is && it)
        return *is == *it;
    if (sameIgnoringCase(nameOf(s), nameOf(t)))
        return directoryEntryExists(s);
    return false;
}

bool renameTargetIsOccupied(const QString& from, const QString& to)
{
    const QString s = VaultPathContainment::standardized(from);
    const QString t = VaultPathContainment::standardized(to);
    if (s == t || !itemExists(t))
        return false;
    return !isCaseOnlyRename(from, to);
}

std::expected<void, RenameError> performCaseOnlyRename(const QString& from, const QString& to)
{
    const QString s = VaultPathContainment::standardized(from);
    const QString t = VaultPathContainment::standardized(to);
    // The wanted name may only be occupied by this very file under another spelling.
    struct stat st;
    if (::lstat(QFile::encodeName(t).constData(), &st) == 0 && !isSameFile(s, t))
        return std::unexpected(RenameError(FileSystemError{t, EEXIST}));

    if (FileMove::moveWithoutReplacing(s, t) && isConfirmed(s, t))
        return {};
    const QString temporary = folderOf(s) + QStringLiteral("/.") + nameOf(s) + QStringLiteral(".tarvel-rename-")
        + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    if (const auto moved = FileMove::moveWithoutReplacing(s, temporary); !moved)
        return std::unexpected(RenameError(moved.error()));
    if (const auto moved = FileMove::moveWithoutReplacing(temporary, t); !moved) {
        (void)FileMove::moveWithoutReplacing(temporary, s);
        return std::unexpected(RenameError(moved.error()));
    }
    if (isConfirmed(s, t))
        return {};
    return std::unexpected(RenameError(CaseOnlyRenameError{nameOf(s)}));
}

} // namespace VaultRenameIdentity

} // namespace cindral
