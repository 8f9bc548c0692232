#pragma once

#include <QDir>
#include <QString>
#include <QUrl>

#include <cstdint>

namespace cindral {

// The first line of one note that cites a given source.
struct ResearchCitingNote {
    QString noteTitle;
    QString relativePath; // inside the vault
    QUrl sourceURL;       // the note file
    std::int64_t lineNumber = 0; // 1-based
    // That line, trimmed; empty when the line lies outside the note.
    QString snippet;

    // The note's standardized path: every citing line of one note shares it.
    QString id() const { return standardizedPath(sourceURL); }
    bool operator==(const ResearchCitingNote&) const = default;

    static QString standardizedPath(const QUrl& url)
    {
        return QDir::cleanPath(url.isLocalFile() ? url.toLocalFile() : url.path());
    }
};

} // namespace cindral
