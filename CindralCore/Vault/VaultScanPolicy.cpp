#include "Vault/VaultScanPolicy.h"

#include "Platform/UnicodeText.h"

#include <QFileInfo>
#include <QSet>

namespace cindral::VaultScanPolicy {

namespace {

QString normalizedName(const QString& name)
{
    return UnicodeText::lowercased(UnicodeText::trimmedWhitespaceAndNewlines(name));
}

bool isHidden(const QString& name)
{
    return UnicodeText::trimmedWhitespaceAndNewlines(name).startsWith(QLatin1Char('.'));
}

const QSet<QString>& userVisibleSkipNames()
{
    static const QSet<QString> names{
        QStringLiteral(".git"), QStringLiteral(".obsidian"), QStringLiteral(".trash"),
        QStringLiteral("tarvel exports"), QStringLiteral("node_modules"),
    };
    return names;
}

const QSet<QString>& backgroundSkipNames()
{
    static const QSet<QString> names = [] {
        QSet<QString> all = userVisibleSkipNames();
        for (const char* name : {".build", ".cache", ".mypy_cache", ".pytest_cache", ".swiftpm", ".venv", "build",
                                 "coverage", "deriveddata", "dist", "testresults"})
            all.insert(QString::fromLatin1(name));
        return all;
    }();
    return names;
}

QString lastComponent(const QString& path)
{
    QString text = path;
    while (text.size() > 1 && text.endsWith(QLatin1Char('/')))
        text.chop(1);
    const qsizetype slash = text.lastIndexOf(QLatin1Char('/'));
    return slash >= 0 && text.size() > 1 ? text.mid(slash + 1) : text;
}

QString pathExtension(const QString& lastName)
{
    const qsizetype dot = lastName.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || dot == lastName.size() - 1)
        return {};
    return lastName.mid(dot + 1);
}

bool isDirectory(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.isDir();
}

} // namespace

bool shouldSkipUserVisibleDirectoryName(const QString& name)
{
    return isHidden(name) || userVisibleSkipNames().contains(normalizedName(name));
}

bool shouldSkipUserVisibleURL(const QString& path)
{
    return shouldSkipUserVisibleDirectoryName(lastComponent(path)) || isNeverNotesDirectory(path);
}

bool shouldSkipBackgroundDirectoryName(const QString& name)
{
    return isHidden(name) || backgroundSkipNames().contains(normalizedName(name));
}

bool shouldSkipBackgroundURL(const QString& path)
{
    return shouldSkipBackgroundDirectoryName(lastComponent(path)) || isNeverNotesDirectory(path);
}

bool isNeverNotesDirectory(const QString& path)
{
    static const QSet<QString> folderNames{QStringLiteral("__pycache__"), QStringLiteral("site-packages")};
    static const QSet<QString> extensions{
        QStringLiteral("photoslibrary"), QStringLiteral("musiclibrary"), QStringLiteral("tvlibrary"),
        QStringLiteral("aplibrary"), QStringLiteral("imovielibrary"), QStringLiteral("fcpbundle"),
        QStringLiteral("lrdata"), QStringLiteral("lrcat-data"),
    };
    const QString name = lastComponent(path);
    if (folderNames.contains(normalizedName(name)))
        return true;
    if (extensions.contains(UnicodeText::lowercased(pathExtension(name))))
        return true;
    if (name != QLatin1String("Library"))
        return false;
    return isDirectory(path + QStringLiteral("/Preferences"))
        || isDirectory(path + QStringLiteral("/Application Support"));
}

} // namespace cindral::VaultScanPolicy
