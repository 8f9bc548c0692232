#include "Editor/MarkdownPreviewLoader.h"

#include "MarkdownTools/DocumentOutline.h"
#include "Platform/UnicodeText.h"
#include "Security/NoteEncryption.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace cindral {

namespace {

// A cloud-synchronised file that is not downloaded is stored as ".<name>.icloud" beside it.
bool isUndownloadedPlaceholder(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists())
        return false;
    return QFileInfo::exists(info.path() + u"/."_qs + info.fileName() + u".icloud"_qs);
}

std::optional<QByteArray> readLocked(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    // Shared lock so a coordinated writer never hands us half a file.
    while (::flock(fd, LOCK_SH) != 0) {
        if (errno != EINTR)
            return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    const bool failed = file.error() != QFileDevice::NoError;
    ::flock(fd, LOCK_UN);
    if (failed)
        return std::nullopt;
    return bytes;
}

QString blockExcerpt(const QString& text, const QString& fragment)
{
    for (const QString& line : text.split(u'\n')) {
        if (line.contains(fragment)) {
            QString cut = line;
            cut.remove(fragment);
            return UnicodeText::trimmedWhitespace(cut);
        }
    }
    return text;
}

QString headingExcerpt(const QString& text, const QString& fragment)
{
    const QList<DocumentOutline::Heading> headings = DocumentOutline::headings(text);
    const QString wanted = UnicodeText::lowercased(fragment);
    for (qsizetype i = 0; i < headings.size(); ++i) {
        if (UnicodeText::lowercased(headings[i].title) != wanted)
            continue;
        qsizetype end = text.size();
        for (qsizetype j = i + 1; j < headings.size(); ++j) {
            if (headings[j].level <= headings[i].level) {
                end = qsizetype(headings[j].utf16Location);
                break;
            }
        }
        const qsizetype start = qsizetype(headings[i].utf16Location);
        return text.mid(start, std::max<qsizetype>(end - start, 0));
    }
    return text;
}

} // namespace

MarkdownPreviewLoader::MarkdownPreviewLoader(ReadFunction read)
    : m_read(std::move(read))
{
}

MarkdownPreviewLoader& MarkdownPreviewLoader::shared()
{
    static MarkdownPreviewLoader loader(&MarkdownPreviewLoader::readCoordinated);
    return loader;
}

std::expected<QString, PreviewReadError> MarkdownPreviewLoader::readCoordinated(const QString& path)
{
    if (isUndownloadedPlaceholder(path))
        return std::unexpected(PreviewReadError::notDownloaded);
    const auto bytes = readLocked(path);
    if (!bytes)
        return std::unexpected(PreviewReadError::unreadable);
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(*bytes);
    if (decoder.hasError())
        return std::unexpected(PreviewReadError::invalidEncoding);
    return text;
}

QString MarkdownPreviewLoader::excerpt(const QString& text, const QString& fragment)
{
    if (fragment.isEmpty())
        return text;
    if (fragment.startsWith(u'^'))
        return blockExcerpt(text, fragment);
    return headingExcerpt(text, fragment);
}

std::optional<QString> MarkdownPreviewLoader::load(const QString& path, const QString& fragment,
                                                   const std::function<bool()>& isCancelled)
{
    QMutexLocker locker(&m_mutex);
    const auto cancelled = [&] { return isCancelled && isCancelled(); };
    if (cancelled())
        return std::nullopt;
    const auto text = m_read ? m_read(path) : std::unexpected(PreviewReadError::unreadable);
    if (!text || cancelled())
        return std::nullopt;
    // Sealed content is never previewed.
    if (NoteEncryption::isEncrypted(*text))
        return std::nullopt;
    const QString part = excerpt(*text, fragment);
    if (cancelled())
        return std::nullopt;
    return UnicodeText::prefixGraphemes(part, maxCharacters);
}

} // namespace cindral
