#include "Editor/ShellFileSystemPath.h"

namespace cindral::ShellFileSystemPath {

QString windowsNative(const QString& path)
{
    if (path.size() > 2 && path.at(0) == u'/' && path.at(1).isLetter() && path.at(2) == u':') {
        QString native = path.mid(1);
        native.replace(u'/', u'\\');
        return native;
    }
    return path;
}

QString fileSystemPathForShell(const QUrl& url)
{
    return url.path(QUrl::FullyDecoded);
}

} // namespace cindral::ShellFileSystemPath
