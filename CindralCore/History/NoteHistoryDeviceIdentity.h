#pragma once

#include <QString>

#include <expected>
#include <optional>

namespace cindral::NoteHistoryDeviceIdentity {

// The identity of this device in note histories, kept in a file of the
// application's support folder and written into every new snapshot.
inline const QString fileName = QStringLiteral("history-device-id");

std::optional<QString> read(const QString& directory);
std::expected<QString, QString> loadOrCreate(const QString& directory);
// Loads or creates the identity and makes it the process's current one.
std::optional<QString> configure(const QString& directory);
std::optional<QString> current();

} // namespace cindral::NoteHistoryDeviceIdentity
