#pragma once

#include <QDir>
#include <QStandardPaths>
#include <QString>

#include <optional>

namespace cindral {

// The folder a meeting store keeps its files in: the one it was given, or
// its own folder in the application's data folder. Nothing is created here.
inline QString meetingStorageDirectory(const std::optional<QString>& given, const QString& folderName)
{
    if (given && !given->isEmpty())
        return *given;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(folderName);
}

} // namespace cindral
