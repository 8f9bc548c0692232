#pragma once

#include <QString>

namespace cindral {

// Files of a synced vault whose content is not on this computer: data-less
// stubs, and hidden "." + name + ".icloud" placeholders of evicted files.
// Recognised by name and file attributes only.
namespace ICloudFile {

// Whether the file itself (a final symbolic link is not followed) is a
// data-less stub. This system has no data-less flag, so the answer is false.
bool isDataless(const QString& path);
// "/V/Notes/Plan.md" gives "/V/Notes/.Plan.md.icloud".
QString placeholderURL(const QString& path);
// Absent, while its placeholder is present.
bool isEvictedPlaceholder(const QString& path);
// Asks the sync service to fetch the file; nothing to ask on this system.
void requestDownload(const QString& path);

} // namespace ICloudFile

} // namespace cindral
