#include "Vault/VaultNoteWriter.h"

#include "Notes/TemplateEngine.h"
#include "Platform/UnicodeText.h"
#include "Vault/AdvisoryFileLock.h"
#include "Vault/AtomicFile.h"
#include "Vault/ExistingFileContents.h"
#include "Vault/VaultPathContainment.h"
#include "Vault/VaultSelfWriteRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cindral::VaultNoteWriter {

namespace {

using Kind = WriteError::Kind;

std::unexpected<WriteError> fail(Kind kind, const QString& text = {}, double mtime = 0)
{
    return std::unexpected(WriteError{kind, text, mtime});
}

bool anythingAt(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

QString baseNameOf(const QString& path)
{
    QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        name.truncate(dot);
    return name;
}

QString trimmedSlashes(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    const auto slash = [](QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); };
    while (begin < end && slash(text.at(begin)))
        ++begin;
    while (end > begin && slash(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

// Writes bytes to a new file, failing when anything exists at the path.
std::expected<void, int> createExclusively(const QString& path, const QByteArray& bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return std::unexpected(errno);
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            ::unlink(QFile::encodeName(path).constData());
            return std::unexpected(error);
        }
        data += n;
        left -= n;
    }
    if (::close(fd) != 0)
        return std::unexpected(errno);
    return {};
}

std::expected<CreatedMarkdownNote, WriteError> createSeries(const QString& vaultRoot,
                                                            const std::optional<QString>& folder,
                                                            const QString& baseName, std::optional<int> last)
{
    auto created = createMarkdown(vaultRoot, folder, baseName);
    if (created || created.error().kind != Kind::Conflict)
        return created;
    for (qint64 n = 2; !last || n <= *last; ++n) {
        created = createMarkdown(vaultRoot, folder, baseName + QLatin1Char(' ') + QString::number(n));
        if (created || created.error().kind != Kind::Conflict)
            return created;
    }
    return fail(Kind::WriteFailed, QStringLiteral("could not find a free name for ") + baseName);
}

} // namespace

double modificationTime(const QString& path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return double(st.st_mtim.tv_sec) + double(st.st_mtim.tv_nsec) / 1e9;
}

std::expected<double, WriteError> write(const QString& vaultRoot, const QString& relativePath, const QString& text,
                                        std::optional<double> baseMtime)
{
    const std::optional<QString> url = VaultPathContainment::containedURL(relativePath, vaultRoot);
    if (!url)
        return fail(Kind::PathRejected, relativePath);
    // Cooperating writers take turns between the check and the replace.
    const AdvisoryFileLock lock(*url);
    const auto existing = ExistingFileContents::forRewrite(*url);
    if (!existing)
        return fail(Kind::UnreadableExisting, relativePath);
    if (baseMtime && existing->has_value()) {
        const double current = modificationTime(*url);
        if (std::abs(current - *baseMtime) > 0.0001)
            return fail(Kind::Conflict, {}, current);
    }
    const QString parent = url->left(url->lastIndexOf(QLatin1Char('/')));
    if (!QDir().mkpath(parent))
        return fail(Kind::WriteFailed, QStringLiteral("could not create folder ") + parent);
    if (const auto written = AtomicFile::write(*url, text.toUtf8()); !written)
        return fail(Kind::WriteFailed, written.error().description());
    VaultSelfWriteRegistry::shared().record(*url);
    return modificationTime(*url);
}

std::expected<CreatedMarkdownNote, WriteError> createMarkdown(const QString& vaultRoot,
                                                              const std::optional<QString>& folderRelativePath,
                                                              const QString& name)
{
    QString cleaned = UnicodeText::trimmedWhitespaceAndNewlines(name);
    for (const QChar separator : {QLatin1Char(':'), QLatin1Char('\\'), QLatin1Char('/')})
        cleaned.replace(separator, QLatin1Char('-'));
    cleaned = UnicodeText::trimmedWhitespaceAndNewlines(cleaned);
    if (cleaned.isEmpty())
        return fail(Kind::PathRejected, name);

    const QString folder = folderRelativePath ? trimmedSlashes(*folderRelativePath) : QString();
    QString folderURL = vaultRoot;
    if (!folder.isEmpty()) {
        const std::optional<QString> url = VaultPathContainment::containedURL(folder, vaultRoot);
        if (!url)
            return fail(Kind::PathRejected, folder);
        folderURL = *url;
    }
    if (!QFileInfo(folderURL).isDir())
        return fail(Kind::WriteFailed, QStringLiteral("parent folder does not exist"));

    const QString fileName = UnicodeText::lowercased(cleaned).endsWith(QLatin1String(".md"))
        ? cleaned : cleaned + QStringLiteral(".md");
    const QString relativePath = folder.isEmpty() ? fileName : folder + QLatin1Char('/') + fileName;
    const std::optional<QString> fileURL = VaultPathContainment::containedURL(relativePath, vaultRoot);
    if (!fileURL)
        return fail(Kind::PathRejected, relativePath);
    if (anythingAt(*fileURL))
        return fail(Kind::Conflict, {}, modificationTime(*fileURL));

    const QString text = QStringLiteral("# ") + baseNameOf(*fileURL) + QStringLiteral("\n\n");
    if (const auto created = createExclusively(*fileURL, text.toUtf8()); !created) {
        if (anythingAt(*fileURL))
            return fail(Kind::Conflict, {}, modificationTime(*fileURL));
        return fail(Kind::WriteFailed, FileSystemError{*fileURL, created.error()}.description());
    }
    VaultSelfWriteRegistry::shared().record(*fileURL);
    return CreatedMarkdownNote{relativePath, text, modificationTime(*fileURL)};
}

std::expected<CreatedMarkdownNote, WriteError> createMarkdownUnique(const QString& vaultRoot,
                                                                    const std::optional<QString>& folderRelativePath,
                                                                    const QString& baseName)
{
    return createSeries(vaultRoot, folderRelativePath, baseName, 10000);
}

std::expected<CreatedTemplateNote, WriteError> createMarkdownFromTemplate(
    const QString& vaultRoot, const std::optional<QString>& folderRelativePath, const QString& templateRelativePath,
    const std::function<QDateTime()>& now)
{
    const std::optional<QString> templateURL = VaultPathContainment::containedURL(templateRelativePath, vaultRoot);
    if (!templateURL)
        return fail(Kind::PathRejected, templateRelativePath);
    const auto templateText = ExistingFileContents::forRewrite(*templateURL);
    if (!templateText || !templateText->has_value())
        return fail(Kind::UnreadableExisting, templateRelativePath);

    const auto created = createSeries(vaultRoot, folderRelativePath, baseNameOf(*templateURL), std::nullopt);
    if (!created)
        return std::unexpected(created.error());
    const QString title = baseNameOf(created->relativePath);
    const RenderedTemplate rendered =
        TemplateEngine::render(**templateText, title, now ? now() : QDateTime::currentDateTime());
    const auto written = write(vaultRoot, created->relativePath, rendered.text, created->mtime);
    if (!written) {
        // Take the placeholder away again, unless someone has changed it.
        if (const auto url = VaultPathContainment::containedURL(created->relativePath, vaultRoot)) {
            const auto current = ExistingFileContents::forRewrite(*url);
            if (current && current->has_value() && **current == created->text)
                ::unlink(QFile::encodeName(*url).constData());
        }
        return std::unexpected(written.error());
    }
    return CreatedTemplateNote{created->relativePath, rendered.text, *written, rendered.cursorOffset};
}

} // namespace cindral::VaultNoteWriter
