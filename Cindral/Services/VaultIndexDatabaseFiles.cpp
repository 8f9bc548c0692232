#include "Services/VaultIndexDatabaseFiles.h"

#include "Security/Sha256.h"
#include "VaultIndex/VaultIndexLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

// The harness's singleton accessor; present only when GoogleTest is linked in.
extern "C" void* _ZN7testing8UnitTest11GetInstanceEv() __attribute__((weak));

namespace VaultIndexDatabaseFiles {

namespace {

const QString testFolderName = QStringLiteral("TarvelTestVaultIndex");
const QString runPrefix = QStringLiteral("run-");

bool isLowerHex(QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f')))
            return false;
    }
    return true;
}

QString lastComponent(const QString& path)
{
    QString clean = QDir::cleanPath(path);
    return clean.mid(clean.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

bool isRunningUnderTestHarness()
{
    return _ZN7testing8UnitTest11GetInstanceEv != nullptr;
}

QString chooseIndexDirectory(const DirectoryInputs& inputs)
{
    QString candidate;
    if (!inputs.environmentOverride.isEmpty())
        candidate = QDir::cleanPath(inputs.environmentOverride);
    else if (inputs.isTestHarness || inputs.arguments.contains(QStringLiteral("--ui-testing"))
             || inputs.arguments.contains(QStringLiteral("--fixture-vault")))
        candidate = QDir::cleanPath(inputs.temporaryDirectory) + QLatin1Char('/') + testFolderName;
    else
        candidate = QDir::cleanPath(inputs.normalDirectory);
    if (lastComponent(candidate) == testFolderName) {
        removeStaleTestRuns(candidate);
        return candidate + QLatin1Char('/') + runPrefix + QString::number(inputs.processID);
    }
    return candidate;
}

QString indexDirectory()
{
    static const QString directory = [] {
        DirectoryInputs inputs;
        inputs.environmentOverride = qEnvironmentVariable("TARVEL_VAULT_INDEX_DIR");
        inputs.isTestHarness = isRunningUnderTestHarness();
        if (QCoreApplication::instance())
            inputs.arguments = QCoreApplication::arguments();
        inputs.temporaryDirectory = QDir::tempPath();
        // Without the override this is the application data folder's "VaultIndex".
        inputs.normalDirectory = cindral::VaultIndexLocation::indexDirectory();
        inputs.processID = static_cast<qint64>(::getpid());
        return chooseIndexDirectory(inputs);
    }();
    return directory;
}

QString databaseFileStem(const QString& vaultID)
{
    return cindral::Sha256::hexDigest(vaultID).left(24);
}

QString databaseURL(const QString& vaultID)
{
    return indexDirectory() + QLatin1Char('/') + databaseFileStem(vaultID) + QStringLiteral(".sqlite");
}

std::optional<QString> databaseFileStemFromFileName(QStringView fileName)
{
    static const QString suffixes[] = {QStringLiteral(".sqlite"), QStringLiteral(".sqlite-wal"),
                                       QStringLiteral(".sqlite-shm"), QStringLiteral(".sqlite-journal")};
    for (const QString& suffix : suffixes) {
        if (!fileName.endsWith(suffix))
            continue;
        const QStringView stem = fileName.chopped(suffix.size());
        if (stem.size() != 24 || !isLowerHex(stem))
            return std::nullopt;
        return stem.toString();
    }
    return std::nullopt;
}

void removeStaleTestRuns(const QString& testIndexFolder)
{
    const QDir folder(testIndexFolder);
    if (!folder.exists())
        return;
    const qint64 self = static_cast<qint64>(::getpid());
    const QStringList names = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QString path = folder.filePath(name);
        if (name.startsWith(runPrefix)) {
            const QString rest = name.mid(runPrefix.size());
            bool ok = false;
            const int pid = rest.toInt(&ok, 10);
            if (rest.isEmpty() || !ok || pid <= 0 || pid == self)
                continue;
            errno = 0;
            if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
                if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
                    QDir(path).removeRecursively();
                else
                    QFile::remove(path);
            }
            continue;
        }
        if (databaseFileStemFromFileName(name))
            QFile::remove(path);
    }
}

int pruneDatabases(const QString& folderPath, const QStringList& keepingVaultIDs, const QDateTime& now,
                   double maximumAge)
{
    const QDir folder(folderPath);
    if (!folder.exists())
        return 0;
    QSet<QString> kept;
    for (const QString& id : keepingVaultIDs)
        kept.insert(databaseFileStem(id));
    QHash<QString, QStringList> groups;
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const std::optional<QString> stem = databaseFileStemFromFileName(name);
        if (stem && !kept.contains(*stem))
            groups[*stem].append(folder.filePath(name));
    }
    int deleted = 0;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        std::optional<QDateTime> latest;
        for (const QString& file : it.value()) {
            const QFileInfo info(file);
            const QDateTime modified = info.lastModified();
            if (!info.exists() || !modified.isValid())
                continue;
            if (!latest || modified > *latest)
                latest = modified;
        }
        if (!latest)
            continue;
        if (static_cast<double>(latest->msecsTo(now)) / 1000.0 > maximumAge) {
            for (const QString& file : it.value())
                QFile::remove(file);
            ++deleted;
        }
    }
    return deleted;
}

} // namespace VaultIndexDatabaseFiles
