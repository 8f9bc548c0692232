#include "Vault/VaultFolderAdoptionCopy.h"

#include <QLocale>

namespace cindral::VaultFolderAdoptionGuard {

namespace {

QString number(qint64 value)
{
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QString text = english.toString(value);
    return text.isEmpty() ? QString::number(value) : text;
}

QString notesPart(qint64 markdown, bool lowerBound)
{
    if (markdown == 0)
        return lowerBound ? QStringLiteral("none of the ones Tarvel looked at are notes")
                          : QStringLiteral("none of them are notes");
    return (lowerBound ? QStringLiteral("at least ") : QString()) + number(markdown)
        + (markdown == 1 ? QStringLiteral(" of them is a note") : QStringLiteral(" of them are notes"));
}

} // namespace

QString countsSentence(const PreScan& scan)
{
    const qint64 files = scan.fileCount;
    if (!scan.isLowerBound()) {
        if (files == 0)
            return QStringLiteral("It has no files yet.");
        return QStringLiteral("It has ") + number(files) + (files == 1 ? QStringLiteral(" file") : QStringLiteral(" files"))
            + QStringLiteral(", and ") + notesPart(scan.markdownCount, false) + QLatin1Char('.');
    }
    if (files == 0)
        return QStringLiteral("Tarvel could not finish counting its files.");
    const qint64 shown = files >= 3 ? files - 1 : 1;
    return QStringLiteral("It has more than ") + number(shown) + QStringLiteral(" files, and ")
        + notesPart(scan.markdownCount, true) + QLatin1Char('.');
}

Copy copy(const Assessment& assessment)
{
    QString title;
    if (assessment.reason && assessment.reason->kind == Reason::Kind::specialFolder && assessment.reason->folder)
        title = QStringLiteral("This looks like ") + looksLikePhrase(*assessment.reason->folder);
    else if (assessment.reason && assessment.reason->kind == Reason::Kind::scanTimedOut)
        title = QStringLiteral("\u201C") + assessment.folderName() + QStringLiteral("\u201D is slow to look through");
    else
        title = QStringLiteral("\u201C") + assessment.folderName() + QStringLiteral("\u201D holds much more than notes");
    return Copy{
        title,
        countsSentence(assessment.scan) + QStringLiteral(" Tarvel works best with a folder just for notes."),
        QStringLiteral("Tarvel reads every note in the folder you choose to build search, links and Today, so a folder "
                       "full of other files makes it slower, and every Markdown file in it shows up as a note."),
    };
}

} // namespace cindral::VaultFolderAdoptionGuard
