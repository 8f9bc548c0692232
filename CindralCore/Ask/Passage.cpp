#include "Ask/Passage.h"

namespace cindral {

QString Passage::noteTitle(const QUrl& sourceURL)
{
    QString path = sourceURL.path();
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || dot == name.size() - 1)
        return name;
    return name.left(dot);
}

} // namespace cindral
