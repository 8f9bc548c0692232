#pragma once

#include <QString>

namespace cindral::HTMLEntities {

// Decodes character references the way a browser reads them: decimal and
// hexadecimal references (semicolon optional), and a table of named ones.
// Unknown names are left as written. In attribute values a legacy name
// without its semicolon is not decoded before a letter, digit or "=".
QString decode(const QString& text, bool inAttribute = false);

// Escapes text for an element's content: "&", "<" and ">".
QString escapeText(const QString& text);
// Escapes text for a double-quoted attribute value.
QString escapeAttribute(const QString& text);

} // namespace cindral::HTMLEntities
