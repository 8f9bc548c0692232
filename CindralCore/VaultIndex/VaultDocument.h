#pragma once

#include <QDateTime>
#include <QString>

namespace cindral {

// One whole note read for analysis.
struct VaultDocument {
    QString id;         // the file's path
    QString title;      // file name without extension
    QString text;       // trimmed of white space and line breaks
    int wordCount = 0;
    QDateTime modifiedAt;
    QString sourceURL;  // the file's absolute path

    bool operator==(const VaultDocument&) const = default;
};

} // namespace cindral
