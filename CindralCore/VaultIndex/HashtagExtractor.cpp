#include "VaultIndex/HashtagExtractor.h"

#include "Platform/IcuRegex.h"
#include "Platform/UnicodeText.h"

#include <QSet>

namespace cindral::HashtagExtractor {

QStringList tags(const QString& text)
{
    if (!text.contains(QLatin1Char('#')))
        return {};
    static const auto pattern = IcuRegex::compile(QStringLiteral("(?:^|(?<=\\s))#([A-Za-z][A-Za-z0-9_/\\-]*)"));
    QStringList result;
    QSet<QString> seen;
    for (const RegexMatch& match : pattern->allMatches(text)) {
        const QString tag = match.captured(text, 1);
        if (!seen.contains(UnicodeText::lowercased(tag))) {
            seen.insert(UnicodeText::lowercased(tag));
            result.append(tag);
        }
    }
    return result;
}

} // namespace cindral::HashtagExtractor
