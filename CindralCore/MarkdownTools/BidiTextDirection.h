#pragma once

#include <QString>

namespace cindral {

enum class BidiTextDirection {
    leftToRight,
    rightToLeft,
};

// Direction of user text by its first strong character: a scalar in a
// right-to-left script block decides right to left, any other alphabetic
// scalar left to right. Neutral-only and empty text is left to right.
BidiTextDirection dominantTextDirection(const QString& text);
bool isRightToLeft(const QString& text);

} // namespace cindral
