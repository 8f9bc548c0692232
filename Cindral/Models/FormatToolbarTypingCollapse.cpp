#include "Models/FormatToolbarTypingCollapse.h"

#include <cmath>

bool FormatToolbarTypingCollapse::registerTextChange(const QDateTime& now)
{
    lastChangeAt = now;
    if (formattingUntil && now < *formattingUntil) {
        previousChangeAt.reset();
        return false;
    }
    if (!previousChangeAt) {
        previousChangeAt = now;
        return false;
    }
    const qint64 elapsedMs = previousChangeAt->msecsTo(now);
    previousChangeAt = now;
    return elapsedMs <= 1500;
}

bool FormatToolbarTypingCollapse::pointerMovedAway(const QPointF& anchor, const QPointF& position)
{
    return std::hypot(position.x() - anchor.x(), position.y() - anchor.y()) >= 8.0;
}
