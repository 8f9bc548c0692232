#pragma once

#include <QString>
#include <QUrl>

namespace cindral {

// Paths handed to command lines.
namespace ShellFileSystemPath {

// "/C:/Users/me" becomes "C:\Users\me"; any other path is returned unchanged.
QString windowsNative(const QString& path);

// A file URL's path with percent escapes decoded, without scheme or host.
QString fileSystemPathForShell(const QUrl& url);

} // namespace ShellFileSystemPath

} // namespace cindral
