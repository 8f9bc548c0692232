#pragma once

#include <QString>
#include <QStringList>

namespace cindral {

namespace ManuscriptDuplicatePolicy {

// "<title> Copy", then "<title> Copy 2", "<title> Copy 3", ... : the first not
// among the existing titles, compared lower-cased with the user's locale.
QString title(const QString& title, const QStringList& existingTitles);

} // namespace ManuscriptDuplicatePolicy

} // namespace cindral
