// The vault list: loading it from the saved bookmarks, saving it back and
// choosing the active vault.
#include "Stores/CaptureStore.h"

#include "Stores/StoreDefaults.h"
#include "Stores/StorePreferenceKeys.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>

namespace Keys = StorePreferenceKeys;

namespace {

// A saved folder reference: the canonical path with the device and inode it
// had, so that a different folder later found at that path is not taken for it.

struct Identity {
    qint64 device = 0;
    qint64 inode = 0;
};

std::optional<Identity> identity(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return std::nullopt;
    return Identity{static_cast<qint64>(info.st_dev), static_cast<qint64>(info.st_ino)};
}

std::optional<QByteArray> makeFolderBookmark(const QString& folderPath)
{
    const QString canonical = QFileInfo(folderPath).canonicalFilePath();
    if (canonical.isEmpty())
        return std::nullopt;
    const std::optional<Identity> id = identity(canonical);
    if (!id)
        return std::nullopt;
    const QJsonObject object{{QStringLiteral("path"), canonical},
                             {QStringLiteral("device"), QString::number(id->device)},
                             {QStringLiteral("inode"), QString::number(id->inode)}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<QString> resolveFolderBookmark(const QByteArray& data)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QString path = object.value(QStringLiteral("path")).toString();
    if (path.isEmpty() || !QFileInfo(path).isAbsolute())
        return std::nullopt;
    const std::optional<Identity> id = identity(path);
    if (!id)
        return std::nullopt;
    bool deviceOk = false;
    bool inodeOk = false;
    const qint64 device = object.value(QStringLiteral("device")).toString().toLongLong(&deviceOk);
    const qint64 inode = object.value(QStringLiteral("inode")).toString().toLongLong(&inodeOk);
    if (!deviceOk || !inodeOk || device != id->device || inode != id->inode)
        return std::nullopt;
    return path;
}


bool copyFolder(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    const QDir source(from);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = QDir(to).filePath(source.relativeFilePath(path));
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(target))
                return false;
        } else if (!QFile::copy(path, target)) {
            return false;
        }
    }
    return true;
}


} // namespace

QList<TarvelVault> CaptureStore::loadSavedVaults() const
{
    QList<TarvelVault> vaults;
    const QVariant stored = m_defaults->value(Keys::folderBookmarksKey);
    QVariantList items;
    if (stored.typeId() == QMetaType::QVariantList)
        items = stored.toList();
    else if (stored.typeId() == QMetaType::QByteArray)
        items = {stored}; // a list of one reads back as its element
    for (const QVariant& item : items) {
        if (item.typeId() != QMetaType::QByteArray)
            continue;
        const QByteArray data = item.toByteArray();
        const std::optional<QString> folder = resolveFolderBookmark(data);
        if (!folder)
            continue;
        const TarvelVault vault = TarvelVault::make(*folder, data);
        if (!vaults.contains(vault))
            vaults.append(vault);
    }
    return vaults;
}

void CaptureStore::selectVault(const TarvelVault& vault)
{
    setSelectedVaultID(vault.id);
    setFolderURL(vault.url);
}

void CaptureStore::restoreSelectedVault()
{
    const QList<TarvelVault>& vaults = m_vaults.vaults;
    if (vaults.isEmpty()) {
        setSelectedVaultID(std::nullopt);
        setFolderURL(std::nullopt);
        return;
    }
    if (const std::optional<QString> active = StoreDefaults::readString(*m_defaults, Keys::activeFolderPathKey)) {
        const TarvelVault wanted = TarvelVault::make(*active);
        for (const TarvelVault& vault : vaults) {
            if (vault == wanted) {
                selectVault(vault);
                return;
            }
        }
    }
    selectVault(vaults.first());
}

void CaptureStore::persistVaultList()
{
    QSettings& defaults = *m_defaults;
    QVariantList bookmarks;
    QStringList paths;
    for (const TarvelVault& vault : m_vaults.vaults) {
        std::optional<QByteArray> bookmark = vault.bookmarkData;
        if (!bookmark)
            bookmark = makeFolderBookmark(vault.url);
        if (bookmark)
            bookmarks.append(*bookmark);
        paths.append(vault.url);
    }
    defaults.setValue(Keys::folderBookmarksKey, bookmarks);
    StoreDefaults::writeStrings(defaults, Keys::folderPathsKey, paths);
    if (m_vaults.folderURL)
        StoreDefaults::writeString(defaults, Keys::activeFolderPathKey, *m_vaults.folderURL);
    else
        defaults.remove(Keys::activeFolderPathKey);
    defaults.remove(Keys::folderBookmarkKey);
    defaults.remove(Keys::legacyVaultBookmarkKey);
}

void CaptureStore::openUITestVault(const QString& folder)
{
    const TarvelVault vault = TarvelVault::make(folder, makeFolderBookmark(folder));
    QList<TarvelVault> vaults = m_vaults.vaults;
    if (!vaults.contains(vault))
        vaults.append(vault);
    setVaults(vaults);
    selectVault(vault);
    persistVaultList();
}

std::expected<QString, QString> CaptureStore::prepareUITestFixtureVault(const QString& fixtureFolder, bool reset)
{
    const QFileInfo fixture(fixtureFolder);
    if (!fixture.isDir())
        return std::unexpected(QStringLiteral("The fixture vault folder does not exist: ") + fixtureFolder);
    const std::optional<QString> stateDirectory = m_launchConfiguration.uiTestStateDirectory();
    if (!stateDirectory)
        return std::unexpected(QStringLiteral("Fixture vaults are only prepared in a UI-testing session."));
    const QString copy = QDir(*stateDirectory).filePath(QStringLiteral("fixtures/") + fixture.fileName());
    if (reset && QFileInfo::exists(copy) && !QDir(copy).removeRecursively())
        return std::unexpected(QStringLiteral("Could not reset the fixture vault copy."));
    if (!QFileInfo::exists(copy) && !copyFolder(fixture.absoluteFilePath(), copy))
        return std::unexpected(QStringLiteral("Could not copy the fixture vault."));
    return copy;
}
