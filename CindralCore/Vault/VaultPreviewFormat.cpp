#include "Vault/VaultPreviewFormat.h"

#include "Platform/UnicodeText.h"

namespace cindral::VaultPreviewFormat {

namespace {

QString lowerExtension(const QString& path)
{
    QString name = path;
    while (name.size() > 1 && name.endsWith(QLatin1Char('/')))
        name.chop(1);
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 && dot < name.size() - 1 ? UnicodeText::lowercased(name.mid(dot + 1)) : QString();
}

} // namespace

const QSet<QString>& extensions()
{
    static const QSet<QString> set{QStringLiteral("pptx"), QStringLiteral("ppt"), QStringLiteral("key"),
                                   QStringLiteral("pages"), QStringLiteral("numbers"), QStringLiteral("xlsx"),
                                   QStringLiteral("csv"), QStringLiteral("rtf")};
    return set;
}

bool supports(const QString& path)
{
    const QString ext = lowerExtension(path);
    return !ext.isEmpty() && extensions().contains(ext);
}

bool isSupportedPackage(const QString& path)
{
    const QString ext = lowerExtension(path);
    return ext == QLatin1String("key") || ext == QLatin1String("pages") || ext == QLatin1String("numbers");
}

} // namespace cindral::VaultPreviewFormat
