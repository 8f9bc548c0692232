#include "Research/TarvelDeepLink.h"

#include <QUrl>

namespace cindral::TarvelDeepLink {

std::optional<QString> manuscript(const QString& relativePath)
{
    QUrl url;
    url.setScheme(QStringLiteral("tarvel"));
    url.setHost(QStringLiteral("manuscript"));
    // Everything but unreserved characters is encoded, so "&", "=", "+" and "#" survive.
    url.setQuery(u"note="_qs + QString::fromLatin1(QUrl::toPercentEncoding(relativePath)), QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url.toString(QUrl::FullyEncoded);
}

} // namespace cindral::TarvelDeepLink
