#include "Services/DroppedFileLinks.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QMimeDatabase>
#include <QSet>

namespace DroppedFileLinks {

namespace {

QUrl standardized(const QUrl& url)
{
    return QUrl::fromLocalFile(QDir::cleanPath(url.toLocalFile()));
}

} // namespace

std::optional<QUrl> fileURL(const QString& pasteboardString)
{
    const QString trimmed = pasteboardString.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QUrl url(trimmed);
    if (url.isValid() && url.isLocalFile())
        return url;
    return QUrl::fromLocalFile(trimmed);
}

QList<QUrl> uniqueStandardizedFileURLs(const QList<QUrl>& urls)
{
    QList<QUrl> result;
    QSet<QString> seen;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            continue;
        const QUrl clean = standardized(url);
        if (seen.contains(clean.toLocalFile()))
            continue;
        seen.insert(clean.toLocalFile());
        result.append(clean);
    }
    return result;
}

QList<QUrl> droppedFileURLs(const QMimeData& data)
{
    QList<QUrl> candidates;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile())
            candidates.append(url);
    }
    const QString uriList = QString::fromUtf8(data.data(QStringLiteral("text/uri-list")));
    for (const QString& line : uriList.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QUrl url(line.trimmed());
        if (!line.startsWith(QLatin1Char('#')) && url.isLocalFile())
            candidates.append(url);
    }
    if (data.hasText()) {
        for (const QString& line : data.text().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QString trimmed = line.trimmed();
            // Only texts that name a file: a path or a file URL.
            if (trimmed.startsWith(QLatin1Char('/')) || trimmed.startsWith(QLatin1String("file:")))
                if (const auto url = fileURL(trimmed))
                    candidates.append(*url);
        }
    }
    return uniqueStandardizedFileURLs(candidates);
}

bool isMediaFile(const QString& path)
{
    static const QStringList media = {
        QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif"),
        QStringLiteral("bmp"), QStringLiteral("svg"), QStringLiteral("webp"), QStringLiteral("avif"),
        QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("mp4"), QStringLiteral("mov"),
        QStringLiteral("m4v"), QStringLiteral("webm"), QStringLiteral("mkv"), QStringLiteral("ogv"),
        QStringLiteral("avi"), QStringLiteral("3gp"),
    };
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix.isEmpty())
        return false;
    if (media.contains(suffix))
        return true;
    static const QMimeDatabase database;
    const QMimeType type = database.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault())
        return false;
    const QString name = type.name();
    return name.startsWith(QLatin1String("image/")) || name.startsWith(QLatin1String("video/"))
        || name.startsWith(QLatin1String("audio/"));
}

QList<QUrl> droppedNonMediaFileURLs(const QMimeData& data)
{
    QList<QUrl> result;
    for (const QUrl& url : droppedFileURLs(data)) {
        if (!isMediaFile(url.toLocalFile()))
            result.append(url);
    }
    return result;
}

QString percentEscapedLinkPath(const QString& path)
{
    QStringList pieces = path.split(QLatin1Char('/'));
    for (QString& piece : pieces)
        piece = QString::fromLatin1(QUrl::toPercentEncoding(piece, ":"));
    return pieces.join(QLatin1Char('/'));
}

QString markdownFileLink(const QUrl& url)
{
    const QString path = QDir::cleanPath(url.toLocalFile());
    QString label = QFileInfo(path).fileName();
    if (label.isEmpty())
        label = path;
    label.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    label.replace(QLatin1String("["), QLatin1String("\\["));
    label.replace(QLatin1String("]"), QLatin1String("\\]"));
    return QLatin1Char('[') + label + QStringLiteral("](file://") + percentEscapedLinkPath(path) + QLatin1Char(')');
}

QString markdownFileLinks(const QList<QUrl>& urls)
{
    QStringList links;
    for (const QUrl& url : uniqueStandardizedFileURLs(urls))
        links << markdownFileLink(url);
    return links.join(QLatin1Char('\n'));
}

} // namespace DroppedFileLinks
