#include "Meetings/DiarizationModelStore.h"

#include "Meetings/MeetingStorageLocation.h"

#include <QFileInfo>

namespace cindral {

DiarizationModelStore::DiarizationModelStore()
    : m_modelsDirectory(QDir(meetingStorageDirectory(std::nullopt, QStringLiteral("Meeting Models")))
                            .filePath(QStringLiteral("Diarization")))
{
}

bool DiarizationModelStore::isInstalled() const
{
    const QDir dir(m_modelsDirectory);
    return QFileInfo::exists(dir.filePath(QStringLiteral("segmentation.mlmodelc")))
        && QFileInfo::exists(dir.filePath(QStringLiteral("wespeaker-embedding.mlmodelc")));
}

} // namespace cindral
