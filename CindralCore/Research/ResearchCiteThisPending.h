#pragma once

#include "Capture/MarkdownEntry.h"
#include "Research/ResearchCitationInsertion.h"

#include <QList>
#include <QString>

namespace cindral {

// A cite-this insertion in flight: the request sent to the editor, the claim
// and one entry per chosen source.
struct ResearchCiteThisPending {
    ResearchCitationInsertion::Request request;
    QString claim;
    QList<MarkdownEntry> sources;

    bool operator==(const ResearchCiteThisPending&) const = default;
};

} // namespace cindral
