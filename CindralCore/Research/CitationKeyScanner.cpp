#include "Research/CitationKeyScanner.h"

#include "Platform/IcuRegex.h"

#include <QList>

#include <algorithm>

namespace cindral::CitationKeyScanner {

namespace {

// The bracketed form may carry a suppress-author "-"; the bare form is the
// in-text citation. Both capture the key in group 1.
const QList<std::shared_ptr<const IcuRegex>>& patterns()
{
    static const QList<std::shared_ptr<const IcuRegex>> compiled{
        IcuRegex::compile(QStringLiteral("(?<![\\w.-])-?@([A-Za-z0-9][A-Za-z0-9_:\\-./]*)")),
        IcuRegex::compile(QStringLiteral("(?<![\\w.-])@([A-Za-z0-9][A-Za-z0-9_:\\-./]*)")),
    };
    return compiled;
}

bool isTrailingPunctuation(QChar c)
{
    return c == QLatin1Char(':') || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('/');
}

QString resolvedKey(const QString& raw, const QSet<QString>& knownKeys)
{
    qsizetype end = raw.size();
    // The first character is a letter or digit, so the key never empties.
    while (end > 1 && isTrailingPunctuation(raw.at(end - 1))) {
        if (!knownKeys.isEmpty() && knownKeys.contains(raw.left(end)))
            return raw.left(end);
        --end;
    }
    return raw.left(end);
}

} // namespace

QStringList scanCitationKeys(const QString& text, const QSet<QString>& knownKeys)
{
    if (!text.contains(QLatin1Char('@')))
        return {};

    // Both forms can match at one "@"; a key position counts once.
    QList<RegexMatch::Range> keys;
    for (const auto& regex : patterns()) {
        if (!regex)
            continue;
        for (const RegexMatch& match : regex->allMatches(text)) {
            if (match.hasGroup(1))
                keys.append(match.groups[1]);
        }
    }
    std::sort(keys.begin(), keys.end(), [](const RegexMatch::Range& a, const RegexMatch::Range& b) {
        return a.location < b.location || (a.location == b.location && a.length > b.length);
    });

    QStringList out;
    qsizetype lastLocation = -1;
    for (const RegexMatch::Range& key : keys) {
        if (key.location == lastLocation)
            continue;
        lastLocation = key.location;
        out.append(resolvedKey(text.mid(key.location, key.length), knownKeys));
    }
    return out;
}

qsizetype utf8ByteCount(const QString& text)
{
    qsizetype bytes = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x80) {
            bytes += 1;
        } else if (c < 0x800) {
            bytes += 2;
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            bytes += 4;
            ++i;
        } else {
            // Other units, a lone surrogate included (written as U+FFFD).
            bytes += 3;
        }
    }
    return bytes;
}

bool scansInBackground(const QString& text)
{
    // Every UTF-16 unit is at most three bytes and at least one.
    if (text.size() > mainThreadByteLimit)
        return true;
    if (text.size() * 3 <= mainThreadByteLimit)
        return false;
    return utf8ByteCount(text) > mainThreadByteLimit;
}

} // namespace cindral::CitationKeyScanner
