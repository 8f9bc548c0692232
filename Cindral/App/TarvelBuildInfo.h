#pragma once

#include <QString>

// What this build says about itself: version, build number and where it
// came from. The build system passes the values in; each has a fallback.
namespace TarvelBuildInfo {

struct Values {
    QString releaseVersion;
    QString buildNumber;
    QString distributionChannel;
    QString buildTimestamp;
    QString gitCommit;
};

// The values this binary was built with, fallbacks filled in.
const Values& current();

QString currentReleaseVersion();
QString currentBuildNumber();
// True when the version reads as a pre-release ("beta", "alpha", "rc",
// "testflight") or the channel as a beta or release candidate.
bool isPrereleaseBuild(const Values& values = current());
// "<channel label> · built <d MMMM y> · <revision>".
QString buildProvenanceLine(const Values& values = current());

} // namespace TarvelBuildInfo
