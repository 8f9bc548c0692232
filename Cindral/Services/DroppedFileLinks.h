#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

class QMimeData;

// Markdown links to files dropped or pasted on a text editor. Pictures,
// videos and other media are left to the editor's attachments.
namespace DroppedFileLinks {

// The file URLs a drop carries, in order, each file once.
QList<QUrl> droppedFileURLs(const QMimeData& data);
std::optional<QUrl> fileURL(const QString& pasteboardString);
QList<QUrl> uniqueStandardizedFileURLs(const QList<QUrl>& urls);
QList<QUrl> droppedNonMediaFileURLs(const QMimeData& data);
bool isMediaFile(const QString& path);

QString percentEscapedLinkPath(const QString& path);
QString markdownFileLink(const QUrl& url);
QString markdownFileLinks(const QList<QUrl>& urls);

} // namespace DroppedFileLinks
