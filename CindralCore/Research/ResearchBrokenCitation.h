#pragma once

#include "Research/ResearchCitingNote.h"

#include <QString>
#include <QUrl>

#include <cstdint>

namespace cindral {

// One citation in a note whose cite key matches no library source.
struct ResearchBrokenCitation {
    QString citeKey; // as written
    QString noteTitle;
    QString relativePath;
    QUrl sourceURL;
    std::int64_t lineNumber = 0;
    QString snippet;

    // "<lower-cased key>|<standardized path>|<line>": the same key on one
    // line of one note, in any letter case, is one broken citation.
    QString id() const
    {
        return citeKey.toLower() + QLatin1Char('|') + ResearchCitingNote::standardizedPath(sourceURL)
            + QLatin1Char('|') + QString::number(lineNumber);
    }
    bool operator==(const ResearchBrokenCitation&) const = default;
};

} // namespace cindral
