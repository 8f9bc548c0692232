#include "Vault/BrokenLinkFixPlan.h"

#include "Platform/IcuRegex.h"
#include "Platform/UnicodeText.h"
#include "Vault/TarvelGeneratedArtifactPolicy.h"
#include "Vault/WikiLinkParser.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace cindral::BrokenLinkFixPlan {

QString normalizedKey(const QString& text)
{
    static const auto other = IcuRegex::compile(QStringLiteral("[^a-z0-9 ]"));
    static const auto space = IcuRegex::compile(QStringLiteral("\\s+"));
    QString key = UnicodeText::lowercased(text);
    if (other)
        key = other->replaceAll(key, QStringLiteral(" "));
    if (space)
        key = space->replaceAll(key, QStringLiteral(" "));
    return UnicodeText::trimmedWhitespace(key);
}

EditPlan build(const QList<Note>& notes, const std::function<QString(const QString& relativePath)>& fileID)
{
    QList<const Note*> kept;
    for (const Note& note : notes) {
        if (!TarvelGeneratedArtifactPolicy::isGeneratedArtifactPath(note.relativePath))
            kept.append(&note);
    }
    QSet<QString> titleKeys;
    for (const Note* note : std::as_const(kept))
        titleKeys.insert(normalizedKey(note->title));

    struct Missing {
        QString path;
        QString name;
    };
    QList<Missing> missing;
    QSet<QString> recorded;
    for (const Note* note : std::as_const(kept)) {
        const qsizetype slash = note->relativePath.lastIndexOf(QLatin1Char('/'));
        const QString folder = slash >= 0 ? note->relativePath.left(slash) : QString();
        for (const QString& name : WikiLinkParser::referencedNoteNames(note->text)) {
            const QString key = normalizedKey(WikiLinkParser::resolutionName(name));
            if (key.isEmpty() || titleKeys.contains(key) || recorded.contains(key))
                continue;
            recorded.insert(key);
            QString fileName = name;
            fileName.replace(QLatin1Char('/'), QLatin1Char('-'));
            fileName.replace(QLatin1Char(':'), QLatin1Char('-'));
            fileName += QStringLiteral(".md");
            missing.append({folder.isEmpty() ? fileName : folder + QLatin1Char('/') + fileName, name});
        }
    }

    QList<FileEdit> edits;
    for (const Missing& m : std::as_const(missing)) {
        if (std::optional<FileEdit> edit =
                FileEdit::make(fileID(m.path), m.name, QString(), QStringLiteral("# ") + m.name + QLatin1Char('\n'), 2))
            edits.append(std::move(*edit));
    }
    std::stable_sort(edits.begin(), edits.end(), [](const FileEdit& a, const FileEdit& b) {
        return UnicodeText::nfc(a.title) < UnicodeText::nfc(b.title);
    });
    return EditPlan::make(QStringLiteral("Fix broken links"), edits);
}

} // namespace cindral::BrokenLinkFixPlan
