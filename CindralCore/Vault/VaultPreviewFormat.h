#pragma once

#include <QSet>
#include <QString>

namespace cindral {

// Office and document formats shown through the quick preview, and the
// document packages that are folders on disk but count as single files.
namespace VaultPreviewFormat {

const QSet<QString>& extensions();
bool supports(const QString& path);
bool isSupportedPackage(const QString& path);

} // namespace VaultPreviewFormat

} // namespace cindral
