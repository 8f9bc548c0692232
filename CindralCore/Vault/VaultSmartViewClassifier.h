#pragma once

#include "Vault/VaultSmartViewMembership.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace cindral {

// Sorts note paths into the inbox, web-clip, voice-transcript and daily-note
// views by the names of their folders, and daily notes also by a file name
// that reads as a date.
namespace VaultSmartViewClassifier {

// Whether a note title (file name without extension) reads as a date.
using DailyTitleMatcher = std::function<bool(const QString& title)>;

// Until the capture area's daily-note title rules are wired in: a title that
// is a valid ISO date, "yyyy-MM-dd".
bool isIsoDateTitle(const QString& title);

VaultSmartViewMembership classify(const QStringList& relativePaths,
                                  const DailyTitleMatcher& isDailyTitle = isIsoDateTitle);

} // namespace VaultSmartViewClassifier

} // namespace cindral
