#pragma once

#include <QString>

namespace cindral {

// Text operations from which cite keys are made.
namespace ResearchCitekey {

// The characters "0" to "9" of the text, in order.
QString digits(const QString& text);
// The text lower-cased, accents removed (canonical decomposition without
// combining marks, a few letters such as "ß" spelled out) and reduced to the
// letters "a" to "z", in order.
QString letters(const QString& text);

} // namespace ResearchCitekey

} // namespace cindral
