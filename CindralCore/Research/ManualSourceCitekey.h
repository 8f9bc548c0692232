#pragma once

#include <QString>

namespace cindral {

namespace ManualSourceCitekey {

// "ref", the digits of the year, then the first ten letters of the title
// folded to "a" to "z": "Über die Natur", "2021" gives "ref2021uberdienat".
QString make(const QString& year, const QString& title);

} // namespace ManualSourceCitekey

} // namespace cindral
