#include "Vault/VaultSmartViewClassifier.h"

#include "Platform/UnicodeText.h"

#include <QDate>
#include <QSet>

#include <algorithm>

namespace cindral::VaultSmartViewClassifier {

namespace {

QString folderKey(const QString& piece)
{
    QString key = UnicodeText::lowercased(piece);
    key.replace(QLatin1Char('-'), QLatin1Char(' '));
    key.replace(QLatin1Char('_'), QLatin1Char(' '));
    QStringList words;
    QString current;
    for (const QChar c : std::as_const(key)) {
        if (UnicodeText::isWhitespaceOrNewline(c.unicode())) {
            if (!current.isEmpty())
                words.append(std::exchange(current, QString()));
        } else {
            current.append(c);
        }
    }
    if (!current.isEmpty())
        words.append(current);
    return words.join(QLatin1Char(' '));
}

bool anyIn(const QStringList& keys, const QSet<QString>& set)
{
    return std::any_of(keys.begin(), keys.end(), [&](const QString& k) { return set.contains(k); });
}

void sortPlain(QStringList& list)
{
    std::stable_sort(list.begin(), list.end(),
                     [](const QString& a, const QString& b) { return UnicodeText::nfc(a) < UnicodeText::nfc(b); });
}

} // namespace

bool isIsoDateTitle(const QString& title)
{
    if (title.size() != 10)
        return false;
    return QDate::fromString(title, QStringLiteral("yyyy-MM-dd")).isValid();
}

VaultSmartViewMembership classify(const QStringList& relativePaths, const DailyTitleMatcher& isDailyTitle)
{
    static const QSet<QString> inbox{QStringLiteral("inbox"), QStringLiteral("captures"),
                                     QStringLiteral("capture inbox"), QStringLiteral("clippings")};
    static const QSet<QString> webClips{QStringLiteral("web clips"), QStringLiteral("webclips"),
                                        QStringLiteral("clipped pages")};
    static const QSet<QString> voice{QStringLiteral("voice"), QStringLiteral("transcripts"),
                                     QStringLiteral("dictation")};
    static const QSet<QString> daily{QStringLiteral("daily"), QStringLiteral("daily notes"),
                                     QStringLiteral("journal"), QStringLiteral("diary")};

    VaultSmartViewMembership membership;
    for (const QString& path : relativePaths) {
        QString normalized = path;
        normalized.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QStringList pieces = normalized.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (pieces.isEmpty())
            continue;
        QStringList keys;
        for (qsizetype i = 0; i + 1 < pieces.size(); ++i)
            keys.append(folderKey(pieces.at(i)));
        if (anyIn(keys, inbox))
            membership.inbox.append(path);
        if (anyIn(keys, webClips))
            membership.webClips.append(path);
        if (anyIn(keys, voice))
            membership.voiceTranscripts.append(path);
        QString title = pieces.last();
        if (const qsizetype dot = title.lastIndexOf(QLatin1Char('.')); dot >= 0)
            title.truncate(dot);
        if ((isDailyTitle && isDailyTitle(title)) || anyIn(keys, daily))
            membership.dailyNotes.append(path);
    }
    sortPlain(membership.inbox);
    sortPlain(membership.webClips);
    sortPlain(membership.voiceTranscripts);
    sortPlain(membership.dailyNotes);
    return membership;
}

} // namespace cindral::VaultSmartViewClassifier
