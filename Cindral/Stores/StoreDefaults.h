#pragma once

#include <QJsonDocument>
#include <QSettings>
#include <QStringList>
#include <QVariant>

#include <optional>

// Reading and writing the store's preferences. Reads never fail: a missing,
// wrongly typed or undecodable value reads as "nothing" and the caller's
// default applies, while the stored value is left as it is.
//
// Settings files keep no type for Booleans, numbers or one-element lists, so
// the text forms QSettings writes for them ("true", "15", a lone string) are
// accepted as those types.
namespace StoreDefaults {

// Interpretation of one stored value.
std::optional<bool> booleanValue(const QVariant& value);
// Lenient Boolean lookup: numbers are true when not zero, "true"/"yes"/"1" are true.
bool lenientBoolean(const QVariant& value);
std::optional<double> numberValue(const QVariant& value);
std::optional<QString> stringValue(const QVariant& value);
// A list of strings, only when every element is a string.
std::optional<QStringList> stringListValue(const QVariant& value);
// JSON held as binary data.
std::optional<QJsonDocument> jsonValue(const QVariant& value);

bool readBool(const QSettings& defaults, QAnyStringView key);
std::optional<bool> readOptionalBool(const QSettings& defaults, QAnyStringView key);
std::optional<double> readOptionalDouble(const QSettings& defaults, QAnyStringView key);
double readDouble(const QSettings& defaults, QAnyStringView key);
std::optional<QString> readString(const QSettings& defaults, QAnyStringView key);
QStringList readStrings(const QSettings& defaults, QAnyStringView key);
std::optional<QStringList> readStrictStrings(const QSettings& defaults, QAnyStringView key);
std::optional<QJsonDocument> readJson(const QSettings& defaults, QAnyStringView key);
// A raw value that must be one of `choices` exactly.
std::optional<QString> readChoice(const QSettings& defaults, QAnyStringView key, const QStringList& choices);
// The second choice only when stored exactly; anything else gives the first.
QString readTwoWay(const QSettings& defaults, QAnyStringView key, const QString& first, const QString& second);

void writeBool(QSettings& defaults, QAnyStringView key, bool value);
void writeDouble(QSettings& defaults, QAnyStringView key, double value);
void writeString(QSettings& defaults, QAnyStringView key, const QString& value);
void writeStrings(QSettings& defaults, QAnyStringView key, const QStringList& value);
// Compact JSON as binary data.
void writeJson(QSettings& defaults, QAnyStringView key, const QJsonDocument& document);

} // namespace StoreDefaults
