#pragma once

#include "Research/ResearchLibraryFilterState.h"
#include "Research/ResearchSection.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace cindral {

// The research workspace's state, saved when a citation session starts and
// handed back when the user returns to research mode.
struct ResearchCitationReturnLocation {
    std::optional<QString> selectedSourceID;
    std::optional<QString> compactSourceID;
    ResearchLibraryFilterState filter;
    QString search;
    std::optional<QUrl> paperURL;
    std::optional<QString> paperCiteKey;
    int paperPage = 0;
    QString contextTab; // "Ask" or "Info"
    bool contextVisible = false;
    bool compactContext = false;
    ResearchSection researchSection = ResearchSection::sources;
    ResearchSection readerReturnDestination = ResearchSection::sources;

    bool operator==(const ResearchCitationReturnLocation&) const = default;
};

} // namespace cindral
