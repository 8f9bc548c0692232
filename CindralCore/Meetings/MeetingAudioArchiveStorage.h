#pragma once

#include <QByteArray>
#include <QString>

#include <expected>
#include <functional>
#include <optional>

namespace cindral {

// Where the private meeting audio is kept, sealed with a 32-byte key.
class MeetingAudioArchiveStorage {
public:
    // Gives the key, or why it cannot.
    using KeyProvider = std::function<std::expected<QByteArray, QString>()>;

    // Without a root the archive is "PrivateMeetingAudio" in the application's
    // data folder; without a key provider the key is the device key kept in
    // the keyring. Creates no folder.
    explicit MeetingAudioArchiveStorage(const std::optional<QString>& root = std::nullopt,
                                        KeyProvider keyProvider = {});

    const QString& root() const { return m_root; }
    bool usesDeviceKey() const { return !m_keyProvider; }
    // The given provider's key; the device key is not reachable here yet.
    std::expected<QByteArray, QString> key() const;

private:
    QString m_root;
    KeyProvider m_keyProvider;
};

} // namespace cindral
