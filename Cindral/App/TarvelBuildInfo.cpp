#include "App/TarvelBuildInfo.h"

#include <QDateTime>
#include <QLocale>

#ifndef TARVEL_RELEASE_VERSION
#define TARVEL_RELEASE_VERSION ""
#endif
#ifndef TARVEL_BUILD_NUMBER
#define TARVEL_BUILD_NUMBER ""
#endif
#ifndef TARVEL_DISTRIBUTION_CHANNEL
#define TARVEL_DISTRIBUTION_CHANNEL ""
#endif
#ifndef TARVEL_BUILD_TIMESTAMP
#define TARVEL_BUILD_TIMESTAMP ""
#endif
#ifndef TARVEL_GIT_COMMIT
#define TARVEL_GIT_COMMIT ""
#endif

namespace TarvelBuildInfo {

namespace {

QString orElse(const char* value, const QString& fallback)
{
    const QString text = QString::fromUtf8(value).trimmed();
    return text.isEmpty() ? fallback : text;
}

} // namespace

const Values& current()
{
    static const Values values{
        orElse(TARVEL_RELEASE_VERSION, QStringLiteral("0.1.0")),
        orElse(TARVEL_BUILD_NUMBER, QStringLiteral("1")),
        orElse(TARVEL_DISTRIBUTION_CHANNEL, QStringLiteral("Private Beta / RC")),
        orElse(TARVEL_BUILD_TIMESTAMP, QStringLiteral("2026-01-01T00:00:00Z")),
        orElse(TARVEL_GIT_COMMIT, QStringLiteral("unknown")),
    };
    return values;
}

QString currentReleaseVersion()
{
    return current().releaseVersion;
}

QString currentBuildNumber()
{
    return current().buildNumber;
}

bool isPrereleaseBuild(const Values& values)
{
    const QString version = values.releaseVersion.toLower();
    const QString channel = values.distributionChannel.toLower();
    for (const char* marker : {"beta", "alpha", "rc", "testflight"}) {
        if (version.contains(QLatin1StringView(marker)))
            return true;
    }
    return channel.contains(QLatin1StringView("beta")) || channel.contains(QLatin1StringView("rc"));
}

QString buildProvenanceLine(const Values& values)
{
    const QString channel = values.distributionChannel.toLower();
    QString label;
    if (channel == QLatin1StringView("mac app store"))
        label = isPrereleaseBuild(values) ? QStringLiteral("TestFlight beta") : QStringLiteral("Mac App Store");
    else if (channel == QLatin1StringView("public beta") || channel == QLatin1StringView("direct"))
        label = QStringLiteral("Direct download beta");
    else if (channel.isEmpty() || channel == QLatin1StringView("private beta / rc"))
        label = QStringLiteral("Local build");
    else
        label = values.distributionChannel;

    QString date = values.buildTimestamp;
    const QDateTime parsed = QDateTime::fromString(values.buildTimestamp, Qt::ISODate);
    if (parsed.isValid())
        date = QLocale::c().toString(parsed.toUTC().date(), QStringLiteral("d MMMM yyyy"));
    const QString revision = values.gitCommit.isEmpty() ? QStringLiteral("unknown") : values.gitCommit;
    return label + QStringLiteral(" \u00B7 built ") + date + QStringLiteral(" \u00B7 ") + revision;
}

} // namespace TarvelBuildInfo
