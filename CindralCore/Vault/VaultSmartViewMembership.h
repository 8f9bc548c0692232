#pragma once

#include <QJsonObject>
#include <QStringList>

#include <optional>

namespace cindral {

// The notes of the four ready-made smart views, as vault-relative paths.
struct VaultSmartViewMembership {
    QStringList inbox;
    QStringList webClips;
    QStringList voiceTranscripts;
    QStringList dailyNotes;

    QJsonObject toJson() const;
    // All four keys are required, each an array of strings.
    static std::optional<VaultSmartViewMembership> fromJson(const QJsonObject& object);
    bool operator==(const VaultSmartViewMembership&) const = default;
};

} // namespace cindral
