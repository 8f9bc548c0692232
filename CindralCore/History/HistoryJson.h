#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

// Helpers shared by the files the history area writes: dates as ISO 8601 in
// UTC to whole seconds, and atomic file replacement.
namespace cindral::HistoryJson {

// "2025-03-04T09:15:00Z"; fractions of a second are dropped.
QString dateText(const QDateTime& date);
// Accepts only the form dateText writes.
std::optional<QDateTime> parseDate(const QString& text);

// Writes to a temporary file beside the target and renames it over the
// target, so readers see the old or the new file, never a part. On failure
// the error text says what went wrong and the old file stays.
bool writeAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace cindral::HistoryJson
