#include "Ask/AskTarvelGrounding.h"

#include "Ask/AskTarvelRetrieval.h"

namespace cindral::AskTarvelGrounding {

namespace {

// Words that never name a subject.
const QSet<QString>& genericWords()
{
    static const QSet<QString> words{
        QStringLiteral("date"),    QStringLiteral("time"),  QStringLiteral("when"),     QStringLiteral("what"),
        QStringLiteral("which"),   QStringLiteral("where"), QStringLiteral("tell"),     QStringLiteral("noted"),
        QStringLiteral("note"),    QStringLiteral("notes"), QStringLiteral("capture"),  QStringLiteral("captures"),
        QStringLiteral("vault"),   QStringLiteral("review"),
    };
    return words;
}

} // namespace

QSet<QString> specificSubjectTerms(const QString& question)
{
    QSet<QString> terms;
    for (const QString& term : AskTarvelRetrieval::searchTerms(question)) {
        if (!genericWords().contains(term))
            terms.insert(term);
    }
    return terms;
}

} // namespace cindral::AskTarvelGrounding
