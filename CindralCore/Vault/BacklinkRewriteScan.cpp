#include "Vault/BacklinkRewriteScan.h"

#include "Platform/UnicodeText.h"
#include "Vault/ExistingFileContents.h"
#include "Vault/VaultPathContainment.h"
#include "Vault/WikiLinkParser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace cindral {

namespace {

QString lowerExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || dot == name.size() - 1)
        return {};
    return UnicodeText::lowercased(name.mid(dot + 1));
}

QString baseName(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.left(dot) : name;
}

bool equalIgnoringCase(const QString& a, const QString& b)
{
    return UnicodeText::canonicallyEqual(UnicodeText::lowercased(a), UnicodeText::lowercased(b));
}

std::optional<QString> readUtf8(const QString& path)
{
    const auto text = ExistingFileContents::forRewrite(path);
    if (!text || !*text)
        return std::nullopt;
    return **text;
}

void sortPaths(QStringList& paths)
{
    std::stable_sort(paths.begin(), paths.end());
}

} // namespace

BacklinkRewriteScan BacklinkRewriteScan::scan(const Request& request)
{
    BacklinkRewriteScan result;
    const QString title = QStringLiteral("Update links to \u201C") + request.newBaseName + QStringLiteral("\u201D");
    result.plan = EditPlan::make(title, {});

    const bool namesDiffer = !equalIgnoringCase(request.oldBaseName, request.newBaseName);
    if (!request.manuscriptMove && !namesDiffer && !request.collectsCanvases)
        return result;
    const bool examinesNotes = request.manuscriptMove || namesDiffer;
    const bool moving = request.manuscriptMove.has_value();
    const bool followsManuscripts = moving && bool(request.rewriteChapterPath);
    const QString excludedPath = VaultPathContainment::standardized(request.excluding);
    const QString excludedCanonical = VaultPathContainment::canonical(request.excluding);
    const auto read = request.read ? request.read : readUtf8;

    if (!QFileInfo(request.vaultRoot).isDir())
        return result;

    QList<FileEdit> edits;
    QSet<QString> seen;
    qsizetype examined = 0;
    qsizetype filesRead = 0;
    // Folders still to list; a folder's entries are visited before the next folder's.
    QStringList pending{request.vaultRoot};
    bool stop = false;
    while (!pending.isEmpty() && !stop) {
        const QString folder = pending.takeFirst();
        const QFileInfoList entries = QDir(folder).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        QStringList subfolders;
        for (const QFileInfo& entry : entries) {
            if (request.shouldStop && request.shouldStop(examined, filesRead)) {
                result.stoppedEarly = true;
                stop = true;
                break;
            }
            ++examined;
            const QString name = entry.fileName();
            const QString path = folder + QLatin1Char('/') + name;
            // A link to a folder is listed, not entered, as the file itself.
            if (entry.isDir() && !entry.isSymLink()) {
                if (!name.startsWith(QLatin1Char('.')))
                    subfolders.append(path);
                continue;
            }
            if (name.startsWith(QLatin1Char('.'))) {
                if (name.endsWith(QLatin1String(".md.icloud"))) {
                    const QString noteName = name.mid(1, name.size() - 1 - int(sizeof(".icloud") - 1));
                    const QString notePath = folder + QLatin1Char('/') + noteName;
                    if (VaultPathContainment::standardized(notePath) != excludedPath && !QFileInfo::exists(notePath))
                        result.unavailable.append(notePath);
                }
                continue;
            }
            const QString extension = lowerExtension(name);
            if (request.collectsCanvases && extension == QLatin1String("canvas")) {
                // The caller rewrites canvases: never hand it one that leads out of the vault.
                if (VaultPathContainment::contains(path, request.vaultRoot, false))
                    result.canvasURLs.append(path);
                else
                    result.unreadable.append(path);
                continue;
            }
            if (!examinesNotes || extension != QLatin1String("md"))
                continue;

            QString canonicalPath;
            bool isExcluded = false;
            if (moving) {
                canonicalPath = VaultPathContainment::canonical(path);
                isExcluded = canonicalPath == excludedCanonical;
            } else {
                isExcluded = VaultPathContainment::standardized(path) == excludedPath;
                if (isExcluded)
                    continue;
            }
            // A note that is a link leading out of the vault is neither read nor edited.
            if (!VaultPathContainment::contains(path, request.vaultRoot, false)) {
                result.unreadable.append(path);
                continue;
            }
            if (moving) {
                if (seen.contains(canonicalPath))
                    continue;
                seen.insert(canonicalPath);
            }
            if (request.isDataless && request.isDataless(path)) {
                result.unavailable.append(path);
                continue;
            }
            ++filesRead;
            const std::optional<QString> text = read(path);
            if (!text) {
                result.unreadable.append(path);
                continue;
            }
            if (followsManuscripts) {
                const auto rewritten = request.rewriteChapterPath(*text, *request.manuscriptMove);
                if (!rewritten)
                    result.invalidManuscripts.append(path);
                else if (*rewritten)
                    result.manuscriptEdits.append({canonicalPath, *text, **rewritten});
            }
            if (isExcluded)
                continue;
            const std::optional<QString> proposed =
                WikiLinkParser::rewritingLinks(*text, request.oldBaseName, request.newBaseName);
            if (!proposed)
                continue;
            if (std::optional<FileEdit> edit = FileEdit::make(moving ? canonicalPath : path, baseName(name), *text,
                                                              *proposed, 2))
                edits.append(std::move(*edit));
        }
        pending = subfolders + pending;
    }

    std::stable_sort(edits.begin(), edits.end(),
                     [](const FileEdit& a, const FileEdit& b) { return a.title < b.title; });
    sortPaths(result.unavailable);
    sortPaths(result.unreadable);
    sortPaths(result.invalidManuscripts);
    sortPaths(result.canvasURLs);
    std::stable_sort(result.manuscriptEdits.begin(), result.manuscriptEdits.end(),
                     [](const PathEdit& a, const PathEdit& b) { return a.url < b.url; });
    result.plan = EditPlan::make(title, edits);
    return result;
}

} // namespace cindral
