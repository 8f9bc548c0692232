#include "Research/ManuscriptDuplicatePolicy.h"

#include <QLocale>
#include <QSet>

namespace cindral::ManuscriptDuplicatePolicy {

QString title(const QString& title, const QStringList& existingTitles)
{
    const QLocale locale = QLocale::system();
    QSet<QString> taken;
    for (const QString& existing : existingTitles)
        taken.insert(locale.toLower(existing));
    QString candidate = title + u" Copy"_qs;
    // The set is finite, so a free number is always reached.
    for (qsizetype number = 2; taken.contains(locale.toLower(candidate)); ++number)
        candidate = title + u" Copy "_qs + QString::number(number);
    return candidate;
}

} // namespace cindral::ManuscriptDuplicatePolicy
