#pragma once

#include <QString>

#include <optional>

namespace cindral {

// The phrase with its last word made singular ("open policies" gives "open
// policy"), words joined by single spaces; absent when no rule changes it.
// Only simple English endings are folded, case-sensitively, and a last word
// of four characters or fewer is never touched.
std::optional<QString> singularizedPhrase(const QString& phrase);

} // namespace cindral
