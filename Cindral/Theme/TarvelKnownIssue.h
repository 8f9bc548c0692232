#pragma once

#include <QStringList>

// One entry of the release's known issues: the platforms and release
// channels it concerns (the registry keeps the entries that apply).
struct TarvelKnownIssue {
    QStringList platforms;
    QStringList channels;

    // Both lists must name the value or "all", compared lower-cased; an
    // empty list never matches.
    bool applies(const QString& platform, const QString& channel) const;
};
