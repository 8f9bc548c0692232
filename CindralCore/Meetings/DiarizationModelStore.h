#pragma once

#include <QString>

namespace cindral {

// Installs the speaker-identification models, under "Meeting Models/Diarization"
// of the application's data folder.
class DiarizationModelStore {
public:
    DiarizationModelStore();

    const QString& modelsDirectory() const { return m_modelsDirectory; }
    // Whether both models are in place.
    bool isInstalled() const;

private:
    QString m_modelsDirectory;
};

} // namespace cindral
