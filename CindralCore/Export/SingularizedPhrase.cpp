#include "Export/SingularizedPhrase.h"

#include "Platform/UnicodeText.h"

#include <QStringList>

namespace cindral {

std::optional<QString> singularizedPhrase(const QString& phrase)
{
    QStringList words = phrase.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return std::nullopt;

    const QString& word = words.last();
    if (UnicodeText::graphemeCount(word) <= 4)
        return std::nullopt;
    if (word == QLatin1String("news") || word == QLatin1String("status") || word == QLatin1String("analysis"))
        return std::nullopt;
    if (word.endsWith(QLatin1String("us")) || word.endsWith(QLatin1String("is")) || word.endsWith(QLatin1String("ss")))
        return std::nullopt;

    QString singular;
    if (word.endsWith(QLatin1String("ies"))) {
        singular = word.chopped(3) + QLatin1Char('y');
    } else if (word.endsWith(QLatin1String("ches")) || word.endsWith(QLatin1String("shes"))
               || word.endsWith(QLatin1String("xes")) || word.endsWith(QLatin1String("zes"))) {
        singular = word.chopped(2);
    } else if (word.endsWith(QLatin1Char('s'))) {
        singular = word.chopped(1);
    } else {
        return std::nullopt;
    }
    words.last() = singular;
    return words.join(QLatin1Char(' '));
}

} // namespace cindral
