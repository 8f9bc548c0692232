#include "VaultIndex/VaultTreeWalker.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

namespace cindral::VaultTreeWalker {

namespace {

void fill(Item& item, const struct stat& st)
{
    item.statOk = true;
    item.isDirectory = S_ISDIR(st.st_mode);
    item.isRegularFile = S_ISREG(st.st_mode);
    item.mtime = double(st.st_mtim.tv_sec) + double(st.st_mtim.tv_nsec) / 1e9;
    item.size = std::int64_t(st.st_size);
}

// Returns false when the walk was stopped.
bool walkFolder(const QByteArray& folder, const QString& folderPath, const QString& relativeFolder,
                const std::function<Visit(const Item&)>& visitor)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return true;
    std::vector<QByteArray> names;
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        names.emplace_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());

    for (const QByteArray& rawName : names) {
        const QByteArray childPath = folder + '/' + rawName;
        Item item;
        item.name = QFile::decodeName(rawName);
        item.path = folderPath + QLatin1Char('/') + item.name;
        item.relativePath = relativeFolder.isEmpty() ? item.name : relativeFolder + QLatin1Char('/') + item.name;
        struct stat st;
        if (::lstat(childPath.constData(), &st) == 0)
            fill(item, st);
        const Visit visit = visitor(item);
        if (visit == Visit::stop)
            return false;
        if (visit == Visit::descend && item.isDirectory) {
            if (!walkFolder(childPath, item.path, item.relativePath, visitor))
                return false;
        }
    }
    return true;
}

} // namespace

bool walk(const QString& root, const std::function<Visit(const Item&)>& visitor)
{
    const QString cleanRoot = QDir::cleanPath(root);
    const QByteArray encoded = QFile::encodeName(cleanRoot);
    DIR* probe = ::opendir(encoded.constData());
    if (!probe)
        return false;
    ::closedir(probe);
    // At "/" the item paths would otherwise start with "//".
    walkFolder(encoded, cleanRoot == QLatin1String("/") ? QString() : cleanRoot, QString(), visitor);
    return true;
}

std::optional<Item> stat(const QString& path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    Item item;
    item.path = path;
    fill(item, st);
    return item;
}

} // namespace cindral::VaultTreeWalker
