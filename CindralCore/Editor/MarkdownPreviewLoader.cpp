#include "Editor/MarkdownPreviewLoader.h"

#include "MarkdownTools/DocumentOutline.h"
#include "Platform/UnicodeText.h"
#include "Security/NoteEncryption.h"
#include "Vault/AdvisoryFileLock.h"
#include "Vault/ICloudFile.h"

#include <QFile>
#include <QStringDecoder>

namespace cindral {

namespace {

std::optional<QByteArray> readWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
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
    if (ICloudFile::isEvictedPlaceholder(path) || ICloudFile::isDataless(path)) {
        ICloudFile::requestDownload(path);
        return std::unexpected(PreviewReadError::notDownloaded);
    }
    const AdvisoryFileLock lock(path);
    if (!lock.isLocked())
        return std::unexpected(PreviewReadError::coordinationFailed);
    const auto bytes = readWhole(path);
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
