#pragma once

#include <QString>

namespace cindral::HTMLURLPolicy {

// The scheme a browser would read from a decoded attribute value, lower-cased:
// leading and trailing control characters and spaces are dropped and tabs and
// line breaks inside are ignored, as URL parsers do; every other control or
// white-space character is dropped too, so that split schemes are still seen.
// Empty when the value is relative (no scheme).
QString scheme(const QString& decodedValue);

// True for a URL that names another host without a scheme ("//host", "\\host").
bool isProtocolRelative(const QString& decodedValue);

// True for schemes that run script when a link or frame is followed.
bool isScriptScheme(const QString& lowerScheme);

} // namespace cindral::HTMLURLPolicy
