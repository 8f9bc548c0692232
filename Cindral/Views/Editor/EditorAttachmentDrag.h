#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <expected>

class QMimeData;

// An attachment dragged out of the editor: what the drag carries and how
// the dragged file may be written where it is dropped.
namespace EditorAttachmentDrag {

// The drag's private type: the attachment's path, for drop targets of this
// application that write the file themselves with writePromisedFile.
inline constexpr const char* promiseMimeType = "application/x-tarvel-attachment-promise";

// "<span data-tarvel-attachment=\"true\">" + the escaped name + "</span>".
QString htmlSpan(const QString& displayName);

// Whether the file may leave the vault by a drag: a regular file, not a
// symbolic link, inside `scopeFolder` (the folder itself allowed).
bool mayLeave(const QString& source, const QString& scopeFolder);

enum class WriteError { noPermission, copyFailed };
// Copies the attachment to `destination` when it may leave; never
// overwrites a file there.
std::expected<void, WriteError> writePromisedFile(const QString& source, const QString& scopeFolder,
                                                  const QString& destination);

// The drag's data: the Markdown as plain text, the HTML span, the picture
// when there is one and, for a file that may leave, its location so that
// file managers copy it. The caller owns the result.
QMimeData* makeMimeData(const QString& markdown, const QString& displayName, const QImage& image,
                        const QString& source, const QString& scopeFolder);

// Top-left corner of the 64-pixel drag image centred on (x, y), kept inside the view.
QPoint imageOrigin(double x, double y, const QSize& viewSize);

} // namespace EditorAttachmentDrag
