#include "Vault/VaultAttachmentImporter.h"

#include "Platform/UnicodeText.h"
#include "Vault/AtomicFile.h"
#include "Vault/FileMove.h"
#include "Vault/VaultFileOperations.h"
#include "Vault/VaultPathContainment.h"
#include "Vault/VaultSelfWriteRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUuid>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace cindral::VaultAttachmentImporter {

namespace {

using Kind = ImportError::Kind;

std::unexpected<ImportError> refuse(Kind kind, const QString& detail = {})
{
    return std::unexpected(ImportError{kind, detail});
}

bool anythingAt(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

struct Naming {
    QString firstName;
    QString baseName;
    QString extension;
    QString separator;
    int firstNumber = 1;
};

std::expected<Result, ImportError> place(const QString& vaultRoot, const QByteArray& data, const Naming& naming)
{
    const QString root = VaultPathContainment::canonical(vaultRoot);
    const QString folder = root + QLatin1Char('/') + QLatin1String(folderName);
    if (!VaultPathContainment::contains(folder, root, false))
        return refuse(Kind::PathRejected);
    if (!QDir().mkpath(folder))
        return refuse(Kind::WriteFailed, FileSystemError{folder, errno ? errno : EIO}.description());

    QString name = naming.firstName;
    QString candidate = folder + QLatin1Char('/') + name;
    for (int number = naming.firstNumber; anythingAt(candidate); ++number) {
        name = naming.baseName + naming.separator + QString::number(number);
        if (!naming.extension.isEmpty())
            name += QLatin1Char('.') + naming.extension;
        candidate = folder + QLatin1Char('/') + name;
    }
    if (!VaultPathContainment::contains(candidate, root, false))
        return refuse(Kind::PathRejected);

    const QString temporary = folder + QStringLiteral("/.tarvel-attachment-")
        + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    if (const auto written = AtomicFile::write(temporary, data); !written) {
        ::unlink(QFile::encodeName(temporary).constData());
        return refuse(Kind::WriteFailed, written.error().description());
    }
    if (const auto moved = FileMove::moveWithoutReplacing(temporary, candidate); !moved) {
        ::unlink(QFile::encodeName(temporary).constData());
        return refuse(Kind::WriteFailed, moved.error().description());
    }
    VaultSelfWriteRegistry::shared().record(candidate);
    return Result{name, VaultFileOperations::relativePath(candidate, root)};
}

bool allScalars(const QString& text, bool (*accept)(char32_t))
{
    for (const char32_t c : text.toUcs4()) {
        if (!accept(c))
            return false;
    }
    return true;
}

} // namespace

std::expected<Result, ImportError> importPastedImage(const QString& vaultRoot, const QByteArray& data,
                                                     const QString& fileExtension, const QDateTime& now)
{
    if (data.size() > maximumByteCount)
        return refuse(Kind::TooLarge);
    const QString extension = UnicodeText::lowercased(UnicodeText::trimmedWhitespaceAndNewlines(fileExtension));
    const bool valid = !extension.isEmpty() && extension.toUcs4().size() <= 16
        && allScalars(extension, [](char32_t c) { return QChar::isLetterOrNumber(c) || QChar::isMark(c); });
    if (!valid)
        return refuse(Kind::InvalidExtension);
    const QString stamp = QLocale::c().toString(now.toLocalTime(), QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = QStringLiteral("Pasted image ") + stamp;
    return place(vaultRoot, data, Naming{base + QLatin1Char('.') + extension, base, extension, QStringLiteral("-"), 1});
}

std::expected<Result, ImportError> importFile(const QString& vaultRoot, const QByteArray& data, const QString& filename)
{
    if (data.size() > maximumByteCount)
        return refuse(Kind::TooLarge);
    const std::optional<QString> name = VaultPathContainment::safeFilename(filename);
    if (!name || name->contains(QLatin1Char('\\'))
        || !allScalars(*name, [](char32_t c) {
               const auto category = QChar::category(c);
               return category != QChar::Other_Control && category != QChar::Other_Format;
           }))
        return refuse(Kind::InvalidFilename);
    const qsizetype dot = name->lastIndexOf(QLatin1Char('.'));
    const bool hasExtension = dot > 0 && dot < name->size() - 1;
    const QString extension = hasExtension ? name->mid(dot + 1) : QString();
    const QString base = hasExtension ? name->left(dot) : *name;
    return place(vaultRoot, data, Naming{*name, base, extension, QStringLiteral(" "), 2});
}

std::expected<bool, ImportError> discard(const QString& vaultRoot, const QString& relativePath)
{
    if (!relativePath.startsWith(QLatin1String(folderName) + QLatin1Char('/')))
        return refuse(Kind::PathRejected);
    const std::optional<QString> url = VaultPathContainment::containedURL(relativePath, vaultRoot);
    if (!url)
        return refuse(Kind::PathRejected);
    const QString parent = url->left(url->lastIndexOf(QLatin1Char('/')));
    if (parent.mid(parent.lastIndexOf(QLatin1Char('/')) + 1) != QLatin1String(folderName))
        return refuse(Kind::PathRejected);
    struct stat st;
    if (::lstat(QFile::encodeName(*url).constData(), &st) != 0)
        return false;
    if (S_ISDIR(st.st_mode))
        return refuse(Kind::PathRejected);
    if (::unlink(QFile::encodeName(*url).constData()) != 0)
        return refuse(Kind::WriteFailed, FileSystemError{*url, errno}.description());
    VaultSelfWriteRegistry::shared().record(*url);
    return true;
}

} // namespace cindral::VaultAttachmentImporter
