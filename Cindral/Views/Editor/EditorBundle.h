#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The editor page's script bundle and the files built beside it (diagram
// library, KaTeX styles and fonts). Read once per process.
namespace EditorBundle {

// The folder holding "tarvel-codemirror.js": the build tree's
// Resources/editor, beside the executable, or an override set for tests.
std::optional<QString> directory();
void setDirectoryOverride(const QString& path);

// The bundle's bytes, or nothing when it is missing or unreadable.
const std::optional<QByteArray>& bytes();
// A short content hash of the bundle, used as the page's cache version so
// that a rebuild of the same size is never served stale.
QString version();
QString contentVersion(const QByteArray& bytes);
// The diagram library, read again on every call (no caching).
std::optional<QString> diagramLibrarySource();
// Qt's own qwebchannel.js, from the WebChannel resource.
QByteArray webChannelScript();

} // namespace EditorBundle
