#pragma once

#include "Editor/DocumentContentRevision.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>

#include <cstdint>
#include <expected>
#include <optional>

namespace cindral {

// Reading JSON whose unsigned 64-bit integers must survive exactly: the
// platform's JSON values keep numbers as doubles or signed integers.
namespace DocumentJsonText {

// Parses a JSON object; plain unsigned integer tokens are kept as exact text.
std::optional<QJsonObject> parseObject(const QByteArray& json);
// The exact unsigned integer held by a value from parseObject.
std::expected<uint64_t, DocumentJsonError> unsignedValue(const QJsonValue& value);
// A revision object {"value":N} held by a value from parseObject.
std::expected<DocumentContentRevision, DocumentJsonError> revision(const QJsonValue& value);

} // namespace DocumentJsonText

} // namespace cindral
