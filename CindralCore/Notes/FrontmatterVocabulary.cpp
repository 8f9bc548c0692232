#include "Notes/FrontmatterVocabulary.h"

#include "Notes/LineCursor.h"
#include "Platform/UnicodeText.h"

#include <QCollator>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <unicode/uchar.h>

namespace cindral::FrontmatterVocabulary {

namespace {

bool isLetter(char32_t c)
{
    return u_hasBinaryProperty(UChar32(c), UCHAR_ALPHABETIC);
}

bool isNumber(char32_t c)
{
    return u_getIntPropertyValue(UChar32(c), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

// A letter or "_" first, then letters, numbers, "_", "-" or U+0020.
// Characters are judged by their first scalar, so accents that follow a
// letter belong to it.
bool isValidKey(const QString& key)
{
    if (key.isEmpty())
        return false;
    bool ascii = true;
    for (QChar c : key)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii) {
        for (qsizetype i = 0; i < key.size(); ++i) {
            const char16_t c = key.at(i).unicode();
            const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
            const bool ok = letter || c == u'_'
                || (i > 0 && ((c >= u'0' && c <= u'9') || c == u'-' || c == u' '));
            if (!ok)
                return false;
        }
        return true;
    }
    const QList<qsizetype> bounds = UnicodeText::graphemeBoundaries(key);
    for (qsizetype i = 0; i + 1 < bounds.size(); ++i) {
        const QString ch = key.mid(bounds[i], bounds[i + 1] - bounds[i]);
        const char32_t c = UnicodeText::scalars(ch.left(2)).value(0);
        const bool ok = i == 0 ? (isLetter(c) || ch == QLatin1String("_"))
                               : (isLetter(c) || isNumber(c) || ch == QLatin1String("_") || ch == QLatin1String("-")
                                  || ch == QLatin1String(" "));
        if (!ok)
            return false;
    }
    return true;
}

QString cleaned(const QString& value)
{
    QString v = UnicodeText::trimmedWhitespace(value);
    // A closing quote always starts a character of its own, so two code units
    // wrapped in quotes are two characters.
    if (v.size() > 1) {
        const QChar first = v.front();
        if ((first == u'"' || first == u'\'') && v.back() == first)
            v = UnicodeText::trimmedWhitespace(v.mid(1, v.size() - 2));
    }
    return v;
}

QStringList valuesAfterColon(const QString& text)
{
    const QString t = UnicodeText::trimmedWhitespace(text);
    if (t.isEmpty())
        return {};
    QStringList values;
    if (t.startsWith(u'[')) {
        QString inner = t.mid(1);
        if (inner.endsWith(u']'))
            inner.chop(1);
        for (const QString& piece : inner.split(u',', Qt::SkipEmptyParts)) {
            const QString value = cleaned(piece);
            if (!value.isEmpty())
                values.append(value);
        }
        return values;
    }
    const QString value = cleaned(t);
    if (!value.isEmpty())
        values.append(value);
    return values;
}

} // namespace

QList<Pair> properties(const QString& text)
{
    QList<Pair> result;
    // Lines are read one at a time, so that the body of a note is never cut up.
    LineCursor cursor(text);
    QString line;
    cursor.next(line);
    if (UnicodeText::trimmedWhitespace(line) != QLatin1String("---"))
        return result;
    qsizetype pending = -1; // index of the pair that takes item lines
    while (cursor.next(line)) {
        const QString t = UnicodeText::trimmedWhitespace(line);
        if (t == QLatin1String("---") || t == QLatin1String("..."))
            break;
        if (t.isEmpty())
            continue;
        if (pending >= 0 && t.startsWith(u'-')) {
            const QString value = cleaned(t.mid(1));
            if (!value.isEmpty())
                result[pending].values.append(value);
            continue;
        }
        pending = -1;
        if (line.startsWith(u' ') || line.startsWith(u'\t'))
            continue;
        const qsizetype colon = t.indexOf(u':');
        if (colon < 0)
            continue;
        const QString key = UnicodeText::trimmedWhitespace(t.left(colon));
        if (!isValidKey(key))
            continue;
        result.append({key, valuesAfterColon(t.mid(colon + 1))});
        if (result.last().values.isEmpty())
            pending = result.size() - 1;
    }
    return result;
}

QList<Entry> build(const QStringList& texts)
{
    QHash<QString, QString> displayKeys;
    QHash<QString, int> noteCounts;
    QHash<QString, QHash<QString, int>> valueCounts;
    for (const QString& text : texts) {
        QSet<QString> seen;
        for (const Pair& pair : properties(text)) {
            const QString k = UnicodeText::lowercased(pair.key);
            if (!displayKeys.contains(k))
                displayKeys.insert(k, pair.key);
            if (!seen.contains(k)) {
                seen.insert(k);
                ++noteCounts[k];
            }
            QHash<QString, int>& counts = valueCounts[k];
            for (const QString& value : pair.values) {
                if (!value.isEmpty())
                    ++counts[value];
            }
        }
    }

    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QList<Entry> entries;
    entries.reserve(noteCounts.size());
    for (auto it = noteCounts.cbegin(); it != noteCounts.cend(); ++it) {
        const QHash<QString, int>& counts = valueCounts[it.key()];
        QList<std::pair<QString, int>> ranked;
        ranked.reserve(counts.size());
        for (auto v = counts.cbegin(); v != counts.cend(); ++v)
            ranked.append({v.key(), v.value()});
        std::sort(ranked.begin(), ranked.end(), [&](const auto& a, const auto& b) {
            if (a.second != b.second)
                return a.second > b.second;
            return collator.compare(a.first, b.first) < 0;
        });
        Entry entry{displayKeys.value(it.key()), it.value(), {}};
        entry.values.reserve(ranked.size());
        for (const auto& [value, count] : ranked)
            entry.values.append(value);
        entries.append(entry);
    }
    std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        if (a.count != b.count)
            return a.count > b.count;
        return collator.compare(a.key, b.key) < 0;
    });
    return entries;
}

} // namespace cindral::FrontmatterVocabulary
