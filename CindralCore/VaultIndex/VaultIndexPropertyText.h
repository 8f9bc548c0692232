#pragma once

// Internal to the vault index: how frontmatter values and tag lists are
// written to and read back from their text columns.

#include "Notes/FrontmatterValue.h"

#include <QString>
#include <QStringList>

namespace cindral::VaultIndexPropertyText {

struct Stored {
    QString key;
    QString value;
    QString kind; // "text", "number", "bool", "date", "list"
};

Stored encode(const QString& key, const FrontmatterValue& value);
FrontmatterValue decode(const QString& value, const QString& kind);

// A whole number below 1e15 in magnitude as its digits, otherwise the
// shortest text that reads back as the same double.
QString numberText(double value);
// A compact JSON array of strings.
QString encodeList(const QStringList& items);
// A JSON array of strings, or else the text split at ", " without empty pieces.
QStringList decodeList(const QString& text);

} // namespace cindral::VaultIndexPropertyText
