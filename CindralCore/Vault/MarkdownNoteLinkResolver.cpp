#include "Vault/MarkdownNoteLinkResolver.h"

#include "Platform/IcuRegex.h"
#include "Platform/UnicodeText.h"
#include "Vault/PercentEncoding.h"
#include "Vault/VaultPathContainment.h"

#include <QFileInfo>
#include <QList>

namespace cindral::MarkdownNoteLinkResolver {

namespace {

QString lowerExtension(const QString& path)
{
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || dot == name.size() - 1)
        return {};
    return UnicodeText::lowercased(name.mid(dot + 1));
}

bool isDocumentPackage(const QString& path)
{
    const QString ext = lowerExtension(path);
    return ext == QLatin1String("key") || ext == QLatin1String("pages") || ext == QLatin1String("numbers");
}

} // namespace

std::optional<bool> fileSystemProbe(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    return info.isDir();
}

std::optional<Target> parse(const QString& destination)
{
    QString text = UnicodeText::trimmedWhitespaceAndNewlines(destination);
    if (text.size() > 1 && text.startsWith(QLatin1Char('<')) && text.endsWith(QLatin1Char('>')))
        text = UnicodeText::trimmedWhitespace(text.mid(1, text.size() - 2));
    if (text.isEmpty() || text.startsWith(QLatin1String("//")))
        return std::nullopt;
    static const auto scheme = IcuRegex::compile(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    if (scheme && scheme->contains(text))
        return std::nullopt;

    Target target;
    if (const qsizetype hash = text.indexOf(QLatin1Char('#')); hash >= 0) {
        const QString fragment = text.mid(hash + 1);
        if (!fragment.isEmpty())
            target.fragment = PercentEncoding::decodedOrUnchanged(fragment);
        text.truncate(hash);
    }
    if (const qsizetype query = text.indexOf(QLatin1Char('?')); query >= 0)
        text.truncate(query);
    target.path = PercentEncoding::decodedOrUnchanged(text);
    return target;
}

Resolution resolve(const QString& destination, const std::optional<QString>& sourceFolder, const QString& vaultRoot,
                   const ExistenceProbe& probe)
{
    const std::optional<Target> target = parse(destination);
    if (!target)
        return NotLocal{};
    if (target->path.isEmpty())
        return Missing{destination};

    const bool absolute = target->path.startsWith(QLatin1Char('/'));
    QString relative = target->path;
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    if (relative.isEmpty())
        return Missing{target->path};
    const bool explicitlyRelative = relative.startsWith(QLatin1String("./")) || relative.startsWith(QLatin1String("../"))
        || relative == QLatin1String(".") || relative == QLatin1String("..");

    QList<QString> bases;
    if (absolute) {
        bases.append(vaultRoot);
    } else {
        const QString first = sourceFolder && VaultPathContainment::contains(*sourceFolder, vaultRoot, true)
            ? *sourceFolder : vaultRoot;
        bases.append(first);
        if (!explicitlyRelative
            && VaultPathContainment::canonical(first) != VaultPathContainment::canonical(vaultRoot))
            bases.append(vaultRoot);
    }

    bool anyInside = false;
    for (const QString& base : std::as_const(bases)) {
        const QString candidate = VaultPathContainment::standardized(base + QLatin1Char('/') + relative);
        if (!VaultPathContainment::contains(candidate, vaultRoot, false))
            continue;
        anyInside = true;
        QList<QString> probes{candidate};
        if (lowerExtension(candidate) != QLatin1String("md"))
            probes.append(candidate + QStringLiteral(".md"));
        for (const QString& path : std::as_const(probes)) {
            // A link inside the vault may still lead out of it.
            if (!VaultPathContainment::contains(path, vaultRoot, false))
                continue;
            const std::optional<bool> isDirectory = probe(path);
            if (!isDirectory)
                continue;
            if (!*isDirectory || isDocumentPackage(path))
                return Resolved{path, target->fragment};
        }
    }
    if (anyInside)
        return Missing{target->path};
    return OutsideVault{target->path};
}

} // namespace cindral::MarkdownNoteLinkResolver
