#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace cindral {

// What identifies one version of a chapter file without reading it.
struct ManuscriptFileStamp {
    std::optional<QDateTime> modified;
    qint64 size = 0;

    bool operator==(const ManuscriptFileStamp&) const = default;
};

// The text of one chapter as last read by assembly.
struct ManuscriptChapterSource {
    ManuscriptFileStamp stamp;
    QString text;

    bool operator==(const ManuscriptChapterSource&) const = default;
};

} // namespace cindral
