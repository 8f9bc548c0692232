#pragma once

#include <QString>

#include <optional>

namespace cindral::PercentEncoding {

// Decodes "%XX" escapes as UTF-8. Absent when a "%" is not followed by two
// hex digits or the decoded bytes are not valid UTF-8.
std::optional<QString> decoded(const QString& text);
// The decoded text, or the text unchanged when it is not valid percent-encoding.
QString decodedOrUnchanged(const QString& text);

} // namespace cindral::PercentEncoding
