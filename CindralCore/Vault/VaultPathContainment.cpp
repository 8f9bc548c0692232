#include "Vault/VaultPathContainment.h"

#include "Platform/UnicodeText.h"
#include "Vault/PercentEncoding.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace cindral::VaultPathContainment {

namespace {

constexpr int kMaxSymlinkHops = 40;

QString absolute(const QString& path)
{
    if (path.startsWith(QLatin1Char('/')))
        return path;
    return QDir::currentPath() + QLatin1Char('/') + path;
}

QString joined(const QStringList& parts)
{
    return QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

enum class Entry { Missing, Link, Present };

Entry examine(const QString& path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return Entry::Missing;
    return S_ISLNK(st.st_mode) ? Entry::Link : Entry::Present;
}

std::optional<QString> linkTarget(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    QByteArray buffer(4096, '\0');
    const ssize_t n = ::readlink(encoded.constData(), buffer.data(), size_t(buffer.size()));
    if (n < 0 || n >= buffer.size())
        return std::nullopt;
    buffer.truncate(n);
    return QFile::decodeName(buffer);
}

bool existsFollowingLinks(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

bool sameComponent(const QString& a, const QString& b)
{
    return a == b || UnicodeText::canonicallyEqual(a, b);
}

} // namespace

QStringList components(const QString& path)
{
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

QString standardized(const QString& path)
{
    QStringList result;
    for (const QString& part : components(absolute(path))) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            const QString before = joined(result);
            if (!result.isEmpty() && existsFollowingLinks(before))
                result = components(canonical(before));
            if (!result.isEmpty())
                result.removeLast();
            continue;
        }
        result.append(part);
    }
    return joined(result);
}

QString canonical(const QString& path)
{
    QStringList pending = components(absolute(path));
    QStringList result;
    int hops = 0;
    qsizetype next = 0;
    while (next < pending.size()) {
        const QString part = pending.at(next++);
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (!result.isEmpty())
                result.removeLast();
            continue;
        }
        result.append(part);
        const QString candidate = joined(result);
        if (examine(candidate) != Entry::Link)
            continue;
        // Follow the link by its text, even when its target does not exist
        // yet: a dangling link could otherwise carry a later write elsewhere.
        const std::optional<QString> target = linkTarget(candidate);
        if (!target || target->isEmpty() || ++hops > kMaxSymlinkHops)
            continue;
        result.removeLast();
        if (target->startsWith(QLatin1Char('/')))
            result.clear();
        QStringList rest = components(*target);
        rest.append(pending.mid(next));
        pending = rest;
        next = 0;
    }
    return joined(result);
}

bool contains(const QString& path, const QString& root, bool allowRoot)
{
    const QStringList r = components(canonical(root));
    const QStringList c = components(canonical(path));
    if (c.size() < r.size())
        return false;
    for (qsizetype i = 0; i < r.size(); ++i) {
        if (!sameComponent(c.at(i), r.at(i)))
            return false;
    }
    return c.size() > r.size() || allowRoot;
}

std::optional<QString> containedURL(const QString& relativePath, const QString& root)
{
    const QString decoded = PercentEncoding::decodedOrUnchanged(relativePath);
    // A NUL would silently cut the path short at the system call.
    if (decoded.isEmpty() || decoded.startsWith(QLatin1Char('/')) || decoded.contains(QChar(0)))
        return std::nullopt;
    const QString joinedPath = standardized(root + QLatin1Char('/') + decoded);
    if (!contains(joinedPath, root, false))
        return std::nullopt;
    return joinedPath;
}

std::optional<QString> safeFilename(const QString& name)
{
    QString text = PercentEncoding::decodedOrUnchanged(name);
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    // A name made only of slashes names no file.
    if (text.isEmpty())
        return std::nullopt;
    const qsizetype slash = text.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0)
        text = text.mid(slash + 1);
    text = UnicodeText::trimmedWhitespaceAndNewlines(text);
    if (text.isEmpty() || text == QLatin1String(".") || text == QLatin1String(".."))
        return std::nullopt;
    return text;
}

std::optional<QString> relativePath(const QString& path, const QString& root, bool allowRoot)
{
    auto cleaned = [](const QString& p) {
        QStringList parts;
        for (const QString& part : components(p)) {
            if (part != QLatin1String("."))
                parts.append(part);
        }
        return parts;
    };
    const QStringList r = cleaned(root);
    const QStringList c = cleaned(path);
    if (c.size() < r.size() || (c.size() == r.size() && !allowRoot))
        return std::nullopt;
    for (qsizetype i = 0; i < r.size(); ++i) {
        if (!sameComponent(c.at(i), r.at(i)))
            return std::nullopt;
    }
    if (c.mid(r.size()).contains(QLatin1String("..")))
        return std::nullopt;
    return c.mid(r.size()).join(QLatin1Char('/'));
}

} // namespace cindral::VaultPathContainment
