#pragma once

#include <QString>
#include <QStringList>

namespace cindral::HashtagExtractor {

// Inline hashtags without the "#": a "#" at the start of the text or after
// white space, then an ASCII letter, then ASCII letters, digits, "_", "/" or
// "-". In order of first appearance, de-duplicated without regard to case.
QStringList tags(const QString& text);

} // namespace cindral::HashtagExtractor
