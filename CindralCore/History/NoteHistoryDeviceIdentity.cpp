#include "History/NoteHistoryDeviceIdentity.h"

#include "History/HistoryJson.h"
#include "Platform/UnicodeText.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QUuid>

namespace cindral::NoteHistoryDeviceIdentity {

namespace {

QMutex& identityLock()
{
    static QMutex lock;
    return lock;
}

std::optional<QString>& currentIdentity()
{
    static std::optional<QString> identity;
    return identity;
}

} // namespace

std::optional<QString> read(const QString& directory)
{
    QFile file(QDir(directory).filePath(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const auto text = UnicodeText::decodeUtf8(file.readAll());
    if (!text)
        return std::nullopt;
    const QString trimmed = UnicodeText::trimmedWhitespaceAndNewlines(*text);
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

std::expected<QString, QString> loadOrCreate(const QString& directory)
{
    if (auto existing = read(directory))
        return *existing;
    if (!QDir().mkpath(directory))
        return std::unexpected(QStringLiteral("Could not create ") + directory);
    const QString identity = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
    QString error;
    if (!HistoryJson::writeAtomically(QDir(directory).filePath(fileName), identity.toUtf8(), &error))
        return std::unexpected(error);
    return identity;
}

std::optional<QString> configure(const QString& directory)
{
    const auto loaded = loadOrCreate(directory);
    QMutexLocker locker(&identityLock());
    currentIdentity() = loaded ? std::optional<QString>(*loaded) : std::nullopt;
    return currentIdentity();
}

std::optional<QString> current()
{
    QMutexLocker locker(&identityLock());
    return currentIdentity();
}

} // namespace cindral::NoteHistoryDeviceIdentity
