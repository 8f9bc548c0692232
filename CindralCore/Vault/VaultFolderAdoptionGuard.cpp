#include "Vault/VaultFolderAdoptionGuard.h"

#include "Platform/UnicodeText.h"
#include "Vault/PercentEncoding.h"
#include "Vault/VaultPathContainment.h"
#include "Vault/VaultPreviewFormat.h"
#include "Vault/VaultScanPolicy.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QPromise>
#include <QDeadlineTimer>
#include <QWaitCondition>

#include <cmath>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <thread>

namespace cindral::VaultFolderAdoptionGuard {

namespace {

struct Info {
    SpecialFolder folder;
    const char* raw;
    const char* phrase;
};

const Info kInfo[] = {
    {SpecialFolder::home, "home", "your home folder"},
    {SpecialFolder::desktop, "desktop", "your whole Desktop"},
    {SpecialFolder::documents, "documents", "your whole Documents folder"},
    {SpecialFolder::downloads, "downloads", "your Downloads folder"},
    {SpecialFolder::iCloudDriveRoot, "iCloudDriveRoot", "your whole iCloud Drive"},
    {SpecialFolder::oneDriveRoot, "oneDriveRoot", "your whole OneDrive"},
    {SpecialFolder::volumeRoot, "volumeRoot", "the top of a disk"},
    {SpecialFolder::library, "library", "your Library folder"},
    {SpecialFolder::pictures, "pictures", "your Pictures folder"},
    {SpecialFolder::music, "music", "your Music folder"},
    {SpecialFolder::movies, "movies", "your Movies folder"},
};

bool isDriveLetterPart(const QString& part)
{
    return part.size() == 2 && part.at(1) == QLatin1Char(':') && part.at(0).unicode() < 0x80 && part.at(0).isLetter();
}

bool samePath(const QString& a, const QString& b)
{
    return a == b || UnicodeText::canonicallyEqual(a, b);
}

// A mount point: its device differs from its parent's, or it is its own parent.
bool isVolume(const QString& path)
{
    struct stat self;
    struct stat parent;
    const QByteArray encoded = QFile::encodeName(path);
    if (::stat(encoded.constData(), &self) != 0 || !S_ISDIR(self.st_mode))
        return false;
    if (::stat((encoded + "/..").constData(), &parent) != 0)
        return false;
    return self.st_dev != parent.st_dev || self.st_ino == parent.st_ino;
}

bool isPackage(const QString& path)
{
    return VaultPreviewFormat::isSupportedPackage(path) || path.endsWith(QLatin1String(".app"));
}

// Shared by the scan thread and the timer thread of one assessment.
struct PreScanRace {
    QMutex lock;
    QWaitCondition finishedChanged;
    QPromise<Assessment> promise;
    PreScan progress;
    bool finished = false;
    QString folderURL;
    std::optional<SpecialFolder> special;

    void finish(const PreScan& scan)
    {
        QMutexLocker locker(&lock);
        if (finished)
            return;
        finished = true;
        finishedChanged.wakeAll();
        promise.addResult(Assessment{folderURL, special, scan, reason(special, scan)});
        promise.finish();
    }
};

} // namespace

QList<SpecialFolder> allCases()
{
    QList<SpecialFolder> cases;
    for (const Info& info : kInfo)
        cases.append(info.folder);
    return cases;
}

QString rawValue(SpecialFolder folder)
{
    for (const Info& info : kInfo) {
        if (info.folder == folder)
            return QString::fromLatin1(info.raw);
    }
    return {};
}

std::optional<SpecialFolder> specialFolderFromRawValue(const QString& raw)
{
    for (const Info& info : kInfo) {
        if (raw == QLatin1String(info.raw))
            return info.folder;
    }
    return std::nullopt;
}

QString looksLikePhrase(SpecialFolder folder)
{
    for (const Info& info : kInfo) {
        if (info.folder == folder)
            return QString::fromLatin1(info.phrase);
    }
    return {};
}

QString Assessment::folderName() const
{
    const QStringList parts = folderURL.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.isEmpty() ? folderURL : parts.last();
}

bool isDriveRoot(const QString& path)
{
    const QString decoded = PercentEncoding::decoded(path).value_or(QString());
    const QStringList parts = decoded.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.size() == 1 && isDriveLetterPart(parts.first());
}

std::optional<SpecialFolder> specialFolder(const QString& folder, const QString& home)
{
    if (isDriveRoot(folder))
        return SpecialFolder::volumeRoot;
    const QString p = VaultPathContainment::canonical(folder);
    if (p == QLatin1String("/"))
        return SpecialFolder::volumeRoot;
    const QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if ((parts.size() == 1 && isDriveLetterPart(parts.first()))
        || (parts.size() == 3 && parts.first() == QLatin1String("media"))
        || (parts.size() == 2 && (parts.first() == QLatin1String("Volumes") || parts.first() == QLatin1String("mnt"))))
        return SpecialFolder::volumeRoot;
    if (isVolume(folder))
        return SpecialFolder::volumeRoot;

    const QString h = VaultPathContainment::canonical(home);
    const QString i = h + QStringLiteral("/Library/Mobile Documents/com~apple~CloudDocs");
    const QString o = h + QStringLiteral("/OneDrive");
    if (samePath(p, h))
        return SpecialFolder::home;
    if (samePath(p, i))
        return SpecialFolder::iCloudDriveRoot;
    if (samePath(p, o))
        return SpecialFolder::oneDriveRoot;
    const std::pair<const char*, SpecialFolder> homeFolders[] = {
        {"Desktop", SpecialFolder::desktop},   {"Documents", SpecialFolder::documents},
        {"Downloads", SpecialFolder::downloads}, {"Library", SpecialFolder::library},
        {"Pictures", SpecialFolder::pictures}, {"Music", SpecialFolder::music},
        {"Movies", SpecialFolder::movies},
    };
    for (const auto& [name, kind] : homeFolders) {
        if (samePath(p, h + QLatin1Char('/') + QLatin1String(name)))
            return kind;
    }
    if (samePath(p, i + QStringLiteral("/Desktop")))
        return SpecialFolder::desktop;
    if (samePath(p, i + QStringLiteral("/Documents")))
        return SpecialFolder::documents;
    if (samePath(p, o + QStringLiteral("/Desktop")))
        return SpecialFolder::desktop;
    if (samePath(p, o + QStringLiteral("/Documents")))
        return SpecialFolder::documents;
    if (samePath(p, o + QStringLiteral("/Pictures")))
        return SpecialFolder::pictures;
    return std::nullopt;
}

std::optional<Reason> reason(std::optional<SpecialFolder> specialFolder, const PreScan& scan)
{
    if (specialFolder)
        return Reason{Reason::Kind::specialFolder, specialFolder};
    if (scan.timedOut)
        return Reason{Reason::Kind::scanTimedOut, std::nullopt};
    if (scan.stoppedEarly && !scan.notesAreMajority())
        return Reason{Reason::Kind::tooManyNonNoteFiles, std::nullopt};
    return std::nullopt;
}

PreScan preScan(const QString& root, const Thresholds& thresholds, std::optional<Deadline> deadline,
                const std::function<bool()>& isCancelled, const DatalessTest& isDataless,
                const std::function<void(const PreScan&)>& onProgress)
{
    PreScan scan;
    qint64 examined = 0;
    QStringList stack{root};
    while (!stack.isEmpty()) {
        const QString folder = stack.takeLast();
        DIR* dir = ::opendir(QFile::encodeName(folder).constData());
        if (!dir) {
            ++scan.unreadableFolderCount;
            continue;
        }
        QStringList toEnter;
        while (const dirent* entry = ::readdir(dir)) {
            const QString name = QFile::decodeName(entry->d_name);
            if (name.startsWith(QLatin1Char('.')))
                continue; // hidden, "." and ".."
            ++examined;
            if (examined % 64 == 0) {
                if (onProgress)
                    onProgress(scan);
                if ((isCancelled && isCancelled()) || (deadline && std::chrono::steady_clock::now() >= *deadline)) {
                    ::closedir(dir);
                    scan.timedOut = true;
                    return scan;
                }
            }
            const QString path = folder + QLatin1Char('/') + name;
            bool isFolder = entry->d_type == DT_DIR;
            if (entry->d_type == DT_UNKNOWN) {
                struct stat st;
                isFolder = ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
            }
            if (!isFolder) {
                ++scan.fileCount;
                const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
                const QString ext = dot > 0 ? UnicodeText::lowercased(name.mid(dot + 1)) : QString();
                if (ext == QLatin1String("md") || ext == QLatin1String("markdown"))
                    ++scan.markdownCount;
            } else {
                if (VaultScanPolicy::shouldSkipBackgroundURL(path))
                    continue;
                ++scan.folderCount;
                if (!isPackage(path) && !(isDataless && isDataless(path)))
                    toEnter.append(path);
            }
            if (scan.fileCount > thresholds.maxFiles || scan.folderCount > thresholds.maxFolders) {
                ::closedir(dir);
                scan.stoppedEarly = true;
                return scan;
            }
        }
        ::closedir(dir);
        stack.append(toEnter);
    }
    return scan;
}

QFuture<Assessment> assess(const QString& folder, const QString& home, const Thresholds& thresholds,
                           const DatalessTest& isDataless)
{
    auto race = std::make_shared<PreScanRace>();
    race->folderURL = isDriveRoot(folder) ? folder : VaultPathContainment::standardized(folder);
    race->special = specialFolder(race->folderURL, home);
    race->promise.start();
    QFuture<Assessment> future = race->promise.future();

    const double timeout = std::isfinite(thresholds.timeout) ? std::clamp(thresholds.timeout, 0.0, 86400.0) : 86400.0;
    const auto wait = std::chrono::duration<double>(timeout);
    const Deadline deadline = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::nanoseconds>(wait);

    std::thread([race, thresholds, deadline, isDataless] {
        const PreScan scan = preScan(
            race->folderURL, thresholds, deadline,
            [race] {
                QMutexLocker locker(&race->lock);
                return race->finished;
            },
            isDataless,
            [race](const PreScan& progress) {
                QMutexLocker locker(&race->lock);
                race->progress = progress;
            });
        race->finish(scan);
    }).detach();
    std::thread([race, wait] {
        PreScan copy;
        {
            // Wakes early once the scan has answered, so that no thread lingers.
            QMutexLocker locker(&race->lock);
            const auto until = std::chrono::steady_clock::now() + wait + std::chrono::milliseconds(250);
            while (!race->finished) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
                if (left.count() <= 0)
                    break;
                race->finishedChanged.wait(&race->lock, QDeadlineTimer(left.count()));
            }
            if (race->finished)
                return;
            copy = race->progress;
        }
        copy.timedOut = true;
        race->finish(copy);
    }).detach();
    return future;
}

} // namespace cindral::VaultFolderAdoptionGuard
