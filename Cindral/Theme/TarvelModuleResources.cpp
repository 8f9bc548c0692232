#include "Theme/TarvelModuleResources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace TarvelModuleResources {

namespace {

bool isFile(const QString& path) { return QFileInfo(path).isFile(); }

QString joined(const QString& base, const QString& relative) { return QDir::cleanPath(base + u'/' + relative); }

bool isApplicationPackage(const QString& bundleURL)
{
    return QFileInfo(bundleURL).suffix().toLower() == QLatin1StringView("app");
}

std::optional<QImage> loadImage(const QString& path)
{
    if (!isFile(path))
        return std::nullopt;
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

// The compiled image of a bundle folder: the name with a common image suffix.
std::optional<QImage> bundleImage(const QString& folder, const QString& name)
{
    for (const char* suffix : {".png", ".svg", ".jpg"}) {
        if (auto image = loadImage(joined(folder, name + QLatin1StringView(suffix))))
            return image;
    }
    return std::nullopt;
}

} // namespace

QString mainBundlePath()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

std::optional<QString> mainResourcePath()
{
    const QString path = QDir::cleanPath(mainBundlePath() + QStringLiteral("/../share/Tarvel"));
    if (QFileInfo(path).isDir())
        return path;
    return std::nullopt;
}

QStringList candidateResourceBundleURLs(const QString& bundleURL, const std::optional<QString>& resourceURL)
{
    QStringList candidates;
    if (resourceURL)
        candidates.append(joined(*resourceURL, bundleName));
    const QString beside = joined(bundleURL, bundleName);
    if (!candidates.contains(beside))
        candidates.append(beside);
    return candidates;
}

std::optional<QString> bundledResourceURL(const QString& name, const QString& extension, const QString& subdirectory)
{
    return bundledResourceURL(name, extension, subdirectory, mainBundlePath(), mainResourcePath());
}

std::optional<QString> bundledResourceURL(const QString& name, const QString& extension,
                                          const QString& subdirectory, const QString& bundleURL,
                                          const std::optional<QString>& resourceURL)
{
    if (name.isEmpty())
        return std::nullopt;
    const QString fileName = extension.isEmpty() ? name : name + u'.' + extension;
    const QString relative = subdirectory.isEmpty() ? fileName : subdirectory + u'/' + fileName;
    // The resource name must stay inside the bundle folder.
    if (QDir::cleanPath(relative).startsWith(QLatin1StringView("..")) || QDir::isAbsolutePath(relative))
        return std::nullopt;

    QStringList paths;
    for (const QString& candidate : candidateResourceBundleURLs(bundleURL, resourceURL)) {
        paths.append(joined(candidate, relative));
        paths.append(joined(candidate, QStringLiteral("Contents/Resources/") + relative));
    }
    if (resourceURL)
        paths.append(joined(*resourceURL, relative));
    for (const QString& path : paths) {
        if (isFile(path))
            return path;
    }
    if (isApplicationPackage(bundleURL))
        return std::nullopt;
    // Resources compiled into the executable.
    const QString compiled = QStringLiteral(":/") + bundleName + u'/' + relative;
    if (isFile(compiled))
        return compiled;
    return std::nullopt;
}

std::optional<QImage> resourceImage(const QString& name)
{
    return resourceImage(name, mainBundlePath(), mainResourcePath());
}

std::optional<QImage> resourceImage(const QString& name, const QString& bundleURL,
                                    const std::optional<QString>& resourceURL)
{
    if (name.isEmpty() || name.contains(u'/'))
        return std::nullopt;
    for (const QString& candidate : candidateResourceBundleURLs(bundleURL, resourceURL)) {
        if (auto image = bundleImage(candidate, name))
            return image;
        for (const QString& root : {candidate, joined(candidate, QStringLiteral("Contents/Resources"))}) {
            const QString svg = joined(root, QStringLiteral("MeetingPlatformGlyphs.xcassets/") + name
                                                 + QStringLiteral(".imageset/") + name + QStringLiteral(".svg"));
            if (auto image = loadImage(svg))
                return image;
        }
    }
    if (auto image = bundleImage(bundleURL, name))
        return image;
    if (isApplicationPackage(bundleURL))
        return std::nullopt;
    return loadImage(QStringLiteral(":/") + bundleName + u'/' + name + QStringLiteral(".png"));
}

} // namespace TarvelModuleResources
