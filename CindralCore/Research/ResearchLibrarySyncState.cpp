#include "Research/ResearchLibrarySyncState.h"

namespace cindral {

const ResearchLibrarySyncState& ResearchLibrarySyncState::idle()
{
    static const ResearchLibrarySyncState state{ResearchLibrarySyncKind::idle,
                                                QStringLiteral("No watched BibTeX file."), std::nullopt, 0, 0, 0};
    return state;
}

} // namespace cindral
