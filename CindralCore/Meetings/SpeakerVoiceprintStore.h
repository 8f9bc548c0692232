#pragma once

#include <QSettings>
#include <QString>

#include <optional>

namespace cindral {

// The voiceprints of known speakers, in "Speaker Profiles/voiceprints.json"
// under its base folder.
class SpeakerVoiceprintStore {
public:
    // Without a base folder the application's data folder is used.
    SpeakerVoiceprintStore(QSettings& defaults, const std::optional<QString>& baseDirectory);

    QSettings& defaults() const { return m_defaults; }
    const QString& fileURL() const { return m_fileURL; }

private:
    QSettings& m_defaults;
    QString m_fileURL;
};

} // namespace cindral
