#include "Ask/AskTarvelRetrieval.h"

#include "Platform/UnicodeText.h"

namespace cindral::AskTarvelRetrieval {

namespace {

bool isWordCharacter(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return true;
    default:
        return false;
    }
}

} // namespace

const QSet<QString>& stopWords()
{
    static const QSet<QString> words{
        QStringLiteral("the"),      QStringLiteral("and"),     QStringLiteral("for"),   QStringLiteral("this"),
        QStringLiteral("that"),     QStringLiteral("what"),    QStringLiteral("were"),  QStringLiteral("was"),
        QStringLiteral("with"),     QStringLiteral("about"),   QStringLiteral("from"),  QStringLiteral("have"),
        QStringLiteral("has"),      QStringLiteral("had"),     QStringLiteral("you"),   QStringLiteral("your"),
        QStringLiteral("month"),    QStringLiteral("biggest"), QStringLiteral("tarvel"), QStringLiteral("captures"),
        QStringLiteral("capture"),  QStringLiteral("did"),     QStringLiteral("are"),   QStringLiteral("am"),
        QStringLiteral("is"),       QStringLiteral("i"),       QStringLiteral("me"),    QStringLiteral("my"),
        QStringLiteral("date"),     QStringLiteral("time"),    QStringLiteral("when"),  QStringLiteral("which"),
        QStringLiteral("noted"),    QStringLiteral("note"),    QStringLiteral("notes"), QStringLiteral("vault"),
        QStringLiteral("review"),
    };
    return words;
}

QStringList searchTerms(const QString& text)
{
    QStringList terms;
    QString piece;
    const auto flush = [&] {
        if (UnicodeText::graphemeCount(piece) >= 3 && !stopWords().contains(piece))
            terms.append(piece);
        piece.clear();
    };
    for (const char32_t c : UnicodeText::lowercased(text).toUcs4()) {
        if (isWordCharacter(c))
            piece.append(QString::fromUcs4(&c, 1));
        else
            flush();
    }
    flush();
    return terms;
}

} // namespace cindral::AskTarvelRetrieval
