#pragma once

#include <QDateTime>
#include <QPointF>

#include <optional>

// Decides when the format toolbar folds away because the user is typing.
struct FormatToolbarTypingCollapse {
    std::optional<QDateTime> previousChangeAt;
    std::optional<QDateTime> lastChangeAt;
    std::optional<QDateTime> formattingUntil; // changes made by a formatting command until then
    bool collapsedByTyping = false;
    std::optional<QPointF> pointerAnchor;

    // Records a text change; true when it continues steady typing (within
    // 1.5 s of the one before).
    bool registerTextChange(const QDateTime& now);

    // The pointer moved at least 8 points from where it was first seen.
    static bool pointerMovedAway(const QPointF& anchor, const QPointF& position);

    bool operator==(const FormatToolbarTypingCollapse&) const = default;
};
