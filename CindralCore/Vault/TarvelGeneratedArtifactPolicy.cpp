#include "Vault/TarvelGeneratedArtifactPolicy.h"

#include "Platform/UnicodeText.h"

namespace cindral::TarvelGeneratedArtifactPolicy {

bool isGeneratedArtifactPath(const QString& path)
{
    QString normalized = path;
    normalized.replace(QLatin1Char('\\'), QLatin1Char('/'));
    normalized = UnicodeText::lowercased(normalized);
    if (normalized.contains(QLatin1String("/.tarvel/")) || normalized.startsWith(QLatin1String(".tarvel/")))
        return true;
    for (const QLatin1String folder : {QLatin1String("tarvel insights"), QLatin1String("atlas pages")}) {
        const QString segment = folder + QLatin1Char('/');
        if (normalized.contains(QLatin1Char('/') + segment) || normalized.startsWith(segment))
            return true;
    }

    // The file name without its extension, taken from the path as given.
    QString name = path;
    while (name.size() > 1 && name.endsWith(QLatin1Char('/')))
        name.chop(1);
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0 && name.size() > 1)
        name = name.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0 && dot < name.size() - 1)
        name.truncate(dot);
    name = UnicodeText::lowercased(name);
    return name.startsWith(QStringLiteral("recovered \u2014")) || name.startsWith(QLatin1String("recovered -"))
        || name.startsWith(QLatin1String("generated with"));
}

} // namespace cindral::TarvelGeneratedArtifactPolicy
