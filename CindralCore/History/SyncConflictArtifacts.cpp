#include "History/SyncConflictArtifacts.h"

#include "Platform/IcuRegex.h"
#include "Platform/UnicodeText.h"

#include <QSet>

#include <algorithm>

namespace cindral::SyncConflictArtifacts {

namespace {

struct PathParts {
    QString name;
    QString extension; // lower-cased, empty when none
    QString stem;
    QString folder;
};

PathParts partsOf(const QString& path)
{
    PathParts parts;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    parts.name = slash >= 0 ? path.mid(slash + 1) : path;
    parts.folder = slash >= 0 ? path.left(slash) : QString();
    // A leading dot alone does not start an extension (".env" has none).
    const qsizetype dot = parts.name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0 && dot < parts.name.size() - 1) {
        parts.extension = UnicodeText::lowercased(parts.name.mid(dot + 1));
        parts.stem = parts.name.left(dot);
    } else {
        parts.stem = parts.name;
    }
    return parts;
}

bool isTextExtension(const QString& extension)
{
    return extension == QLatin1String("md") || extension == QLatin1String("markdown")
        || extension == QLatin1String("txt");
}

struct Recognised {
    QString originalPath;
    Service service;
};

std::optional<Recognised> recognise(const PathParts& parts)
{
    static const auto syncthing = IcuRegex::compile(
        QStringLiteral("^(?<stem>.+)\\.sync-conflict-\\d{8}-\\d{6}-[A-Za-z0-9]+$"));
    static const auto googleDrive = IcuRegex::compile(QStringLiteral("^(?<stem>.+) \\[Conflict( \\d+)?\\]$"));
    static const auto conflictedCopy = IcuRegex::compile(
        QStringLiteral("^(?<stem>.+) \\([^()]*conflicted copy[^()]*\\)$"), IcuRegex::CaseInsensitive);
    static const auto nextcloudDate = IcuRegex::compile(
        QStringLiteral("conflicted copy \\d{4}-\\d{2}-\\d{2} \\d{6}\\)$"), IcuRegex::CaseInsensitive);

    struct Pattern {
        const IcuRegex* regex;
        std::optional<Service> service; // absent: Nextcloud or Dropbox, decided below
    };
    const Pattern patterns[] = {
        {syncthing.get(), Service::syncthing},
        {googleDrive.get(), Service::googleDrive},
        {conflictedCopy.get(), std::nullopt},
    };
    for (const Pattern& pattern : patterns) {
        if (!pattern.regex)
            continue;
        const auto match = pattern.regex->entireMatch(parts.stem);
        // The named group "stem" is the first group of every pattern.
        if (!match || !match->hasGroup(1) || match->length(1) == 0)
            continue;
        const QString originalName = match->captured(parts.stem, 1) + QLatin1Char('.') + parts.extension;
        Service service = pattern.service.value_or(Service::dropbox);
        if (!pattern.service && nextcloudDate && nextcloudDate->contains(parts.stem))
            service = Service::nextcloud;
        return Recognised{parts.folder.isEmpty() ? originalName : parts.folder + QLatin1Char('/') + originalName,
                          service};
    }
    return std::nullopt;
}

QStringList uniqueSorted(const QStringList& paths)
{
    QStringList out = QSet<QString>(paths.begin(), paths.end()).values();
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

QString toString(Service service)
{
    switch (service) {
    case Service::dropbox: return QStringLiteral("dropbox");
    case Service::nextcloud: return QStringLiteral("nextcloud");
    case Service::syncthing: return QStringLiteral("syncthing");
    case Service::googleDrive: return QStringLiteral("googleDrive");
    case Service::oneDrive: return QStringLiteral("oneDrive");
    }
    return {};
}

std::optional<Service> serviceFromString(const QString& raw)
{
    for (Service s : {Service::dropbox, Service::nextcloud, Service::syncthing, Service::googleDrive, Service::oneDrive}) {
        if (toString(s) == raw)
            return s;
    }
    return std::nullopt;
}

QString label(Service service)
{
    switch (service) {
    case Service::dropbox: return QStringLiteral("Dropbox");
    case Service::nextcloud: return QStringLiteral("Nextcloud");
    case Service::syncthing: return QStringLiteral("Syncthing");
    case Service::googleDrive: return QStringLiteral("Google Drive");
    case Service::oneDrive: return QStringLiteral("OneDrive");
    }
    return {};
}

QString toString(Confidence confidence)
{
    return confidence == Confidence::filenameConvention ? QStringLiteral("filenameConvention")
                                                        : QStringLiteral("possibleDuplicate");
}

std::optional<Match> classify(const QString& relativePath)
{
    const PathParts parts = partsOf(relativePath);
    if (!isTextExtension(parts.extension))
        return std::nullopt;
    const auto recognised = recognise(parts);
    if (!recognised)
        return std::nullopt;
    return Match{relativePath, recognised->originalPath, recognised->service};
}

QList<Match> scan(const QStringList& relativePaths)
{
    const QStringList paths = uniqueSorted(relativePaths);
    const QSet<QString> present(paths.begin(), paths.end());
    QList<Match> matches;
    for (const QString& path : paths) {
        if (auto match = classify(path); match && present.contains(match->originalRelativePath))
            matches.append(*match);
    }
    return matches;
}

ScanResult scanAll(const QStringList& relativePaths)
{
    const QStringList paths = uniqueSorted(relativePaths);
    const QSet<QString> present(paths.begin(), paths.end());
    ScanResult result;
    for (const QString& path : paths) {
        const PathParts parts = partsOf(path);
        if (parts.extension.isEmpty())
            continue;
        const auto recognised = recognise(parts);
        if (!recognised)
            continue;
        const bool text = isTextExtension(parts.extension);
        const bool originalPresent = present.contains(recognised->originalPath);
        if (text && originalPresent) {
            result.confirmedTextConflicts.append(Match{path, recognised->originalPath, recognised->service});
            continue;
        }
        RecoveryCandidate candidate{path, recognised->service, Confidence::filenameConvention, {}};
        if (text)
            candidate.kind = RecoveryCandidate::UnpairedKnownArtifact{recognised->originalPath};
        else if (originalPresent)
            candidate.kind = RecoveryCandidate::NonTextArtifact{recognised->originalPath};
        else
            candidate.kind = RecoveryCandidate::NonTextArtifact{std::nullopt};
        result.recoveryCandidates.append(candidate);
    }
    return result;
}

QList<RecoveryCandidate> possibleDuplicateCandidates(const QStringList& relativePaths, Service service)
{
    const QStringList paths = uniqueSorted(relativePaths);
    struct Item {
        QString path;
        PathParts parts;
        QString lowerStem;
        QList<qsizetype> stemBoundaries; // grapheme boundaries of the stem
    };
    QList<Item> items;
    items.reserve(paths.size());
    for (const QString& path : paths) {
        PathParts parts = partsOf(path);
        const QString lower = UnicodeText::lowercased(parts.stem);
        items.append({path, parts, lower, UnicodeText::graphemeBoundaries(parts.stem)});
    }

    QList<RecoveryCandidate> candidates;
    for (const Item& p : items) {
        if (p.parts.extension.isEmpty())
            continue;
        const qsizetype stemChars = p.stemBoundaries.size() - 1;
        const QString* original = nullptr;
        int originals = 0;
        for (const Item& q : items) {
            if (&q == &p || q.parts.folder != p.parts.folder || q.parts.extension != p.parts.extension)
                continue;
            const qsizetype qChars = q.stemBoundaries.size() - 1;
            if (qChars >= stemChars || !p.lowerStem.startsWith(q.lowerStem))
                continue;
            // The character right after the shorter name must be a separator.
            const QString next = p.parts.stem.mid(p.stemBoundaries[qChars],
                                                  p.stemBoundaries[qChars + 1] - p.stemBoundaries[qChars]);
            if (next != QLatin1String("-") && next != QLatin1String(" ") && next != QLatin1String("("))
                continue;
            original = &q.path;
            if (++originals > 1)
                break;
        }
        if (originals == 1)
            candidates.append({p.path, service, Confidence::possibleDuplicate, RecoveryCandidate::PossibleDuplicate{*original}});
    }
    return candidates;
}

} // namespace cindral::SyncConflictArtifacts
