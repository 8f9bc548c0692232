#include "Editor/MarkdownFilenamePolicy.h"

#include "Platform/UnicodeText.h"

namespace cindral::MarkdownFilenamePolicy {

namespace {

// The longest prefix of whole characters whose UTF-8 form fits in `bytes`.
QString prefixWithinBytes(const QString& text, qsizetype bytes)
{
    const QList<qsizetype> boundaries = UnicodeText::graphemeBoundaries(text);
    qsizetype used = 0;
    qsizetype end = 0;
    for (qsizetype i = 1; i < boundaries.size(); ++i) {
        used += QStringView(text).mid(boundaries[i - 1], boundaries[i] - boundaries[i - 1]).toUtf8().size();
        if (used > bytes)
            break;
        end = boundaries[i];
    }
    return text.left(end);
}

} // namespace

QString sanitizedName(const QString& name)
{
    QString cleaned = name;
    for (QChar& c : cleaned) {
        if (c == u'/' || c == u':' || c == u'\\')
            c = u'-';
    }
    cleaned = UnicodeText::trimmedWhitespaceAndNewlines(cleaned);
    for (QChar& c : cleaned) {
        if (c.category() == QChar::Other_Control)
            c = u'-';
    }
    qsizetype dots = 0;
    while (dots < cleaned.size() && cleaned.at(dots) == u'.')
        ++dots;
    cleaned = UnicodeText::trimmedWhitespaceAndNewlines(cleaned.mid(dots));
    return cleaned.isEmpty() ? QStringLiteral("Untitled") : cleaned;
}

std::optional<QString> uniqueURL(const QString& name, const QString& folder,
                                 const std::function<bool(const QString& path)>& exists)
{
    const QString base = sanitizedName(name);
    QString directory = folder;
    while (directory.size() > 1 && directory.endsWith(u'/'))
        directory.chop(1);
    const QString prefix = directory.endsWith(u'/') ? directory : directory + u'/';

    for (int number = 1; number <= maxCandidates; ++number) {
        const QString suffix = number == 1 ? u".md"_qs : u' ' + QString::number(number) + u".md"_qs;
        QString stem = base;
        if ((stem + suffix).toUtf8().size() > maxFileNameBytes)
            stem = UnicodeText::trimmedWhitespaceAndNewlines(prefixWithinBytes(base, maxFileNameBytes - suffix.toUtf8().size()));
        if (stem.isEmpty())
            stem = QStringLiteral("Untitled");
        const QString candidate = prefix + stem + suffix;
        if (!exists || !exists(candidate))
            return candidate;
    }
    return std::nullopt;
}

} // namespace cindral::MarkdownFilenamePolicy
