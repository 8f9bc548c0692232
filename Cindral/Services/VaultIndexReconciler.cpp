#include "Services/VaultIndexReconciler.h"

#include "Vault/ICloudFile.h"
#include "Vault/VaultScanPolicy.h"
#include "VaultIndex/PreparedNotePipeline.h"
#include "VaultIndex/VaultIndexContent.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>
#include <QTimeZone>

#include <optional>

Q_LOGGING_CATEGORY(vaultIndexLog, "com.ostrevanco.tarvel.VaultIndex", QtInfoMsg)

using cindral::VaultIndexEntryKind;
using cindral::VaultIndexStore;

namespace VaultIndexReconciler {

namespace {

double secondsSince1970(const QFileInfo& info)
{
    const QDateTime modified = info.lastModified();
    return modified.isValid() ? static_cast<double>(modified.toMSecsSinceEpoch()) / 1000.0 : 0;
}

QString titleOf(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? fileName.left(dot) : fileName;
}

// Every indexable file below the root, metadata only; skipped folders are
// never entered.
QList<VaultIndexStore::FileStamp> scanStamps(const QString& root)
{
    QList<VaultIndexStore::FileStamp> stamps;
    QStringList folders{root};
    while (!folders.isEmpty()) {
        const QString folder = folders.takeLast();
        const QFileInfoList entries =
            QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::NoSort);
        for (const QFileInfo& entry : entries) {
            const QString name = entry.fileName();
            const QString path = entry.filePath();
            if (cindral::VaultScanPolicy::shouldSkipUserVisibleDirectoryName(name)
                || cindral::VaultScanPolicy::isNeverNotesDirectory(path))
                continue;
            if (entry.isDir()) {
                // Links to folders are not followed: they may lead out of the vault or round in a loop.
                if (!entry.isSymLink())
                    folders.append(path);
                continue;
            }
            if (!indexedKind(name))
                continue;
            stamps.append(VaultIndexStore::FileStamp{relativePath(path, root), secondsSince1970(entry), entry.size()});
        }
    }
    return stamps;
}

} // namespace

std::optional<VaultIndexEntryKind> indexedKind(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return std::nullopt;
    const QStringView extension = QStringView(fileName).mid(dot + 1);
    if (extension.compare(QLatin1String("md"), Qt::CaseInsensitive) == 0)
        return VaultIndexEntryKind::note;
    if (extension.compare(QLatin1String("canvas"), Qt::CaseInsensitive) == 0)
        return VaultIndexEntryKind::canvas;
    return std::nullopt;
}

QString rootPath(const TarvelVault& vault)
{
    QString root = QDir::cleanPath(vault.url);
    if (root.size() > 1 && root.endsWith(QLatin1Char('/')))
        root.chop(1);
    return root;
}

QString relativePath(const QString& path, const QString& root)
{
    const QString clean = QDir::cleanPath(path);
    if (root == QLatin1String("/"))
        return clean.startsWith(QLatin1Char('/')) ? clean.mid(1) : clean;
    if (clean == root)
        return QString();
    if (clean.size() > root.size() && clean.startsWith(root) && clean.at(root.size()) == QLatin1Char('/'))
        return clean.mid(root.size() + 1);
    return clean;
}

QHash<QString, VaultIndexStore::FileStamp> latestStamps(const QList<VaultIndexStore::FileStamp>& stamps)
{
    QHash<QString, VaultIndexStore::FileStamp> latest;
    latest.reserve(stamps.size());
    for (const VaultIndexStore::FileStamp& stamp : stamps) {
        const auto found = latest.find(stamp.relativePath);
        if (found == latest.end())
            latest.insert(stamp.relativePath, stamp);
        else if (stamp.mtime > found->mtime)
            *found = stamp;
    }
    return latest;
}

Outcome reconcileFullVault(VaultIndexStore& store, const TarvelVault& vault, const ProgressOptions& options)
{
    std::optional<IndexBuildProgressReporter> reporter;
    if (!store.isReady()) {
        reporter.emplace(vault.id, cindral::IndexBuildComponent::vaultIndex, options.sink, options.clock,
                         options.minimumInterval);
        reporter->begin(0);
    }
    // Finishes the reporter on every way out.
    struct Finish {
        std::optional<IndexBuildProgressReporter>& reporter;
        ~Finish()
        {
            if (reporter)
                reporter->finish();
        }
    } finish{reporter};

    QElapsedTimer elapsed;
    elapsed.start();
    const QString root = rootPath(vault);
    Outcome outcome;
    if (!QFileInfo(root).isDir()) {
        outcome.result = Outcome::Result::notStarted;
        return outcome;
    }
    const QList<VaultIndexStore::FileStamp> stamps = scanStamps(root);
    outcome.scannedCount = static_cast<int>(stamps.size());
    const VaultIndexStore::ReconcilePlan plan = store.reconcilePlan(stamps);
    if (plan.isEmpty() && !store.needsFullBuild()) {
        if (!store.isReady())
            store.markBuilt();
        return outcome;
    }
    const QHash<QString, VaultIndexStore::FileStamp> lookup = latestStamps(stamps);
    if (!store.beginBulk()) {
        qCCritical(vaultIndexLog) << "Vault index build aborted: could not begin transaction; keeping previous generation.";
        outcome.result = Outcome::Result::notStarted;
        return outcome;
    }
    const auto changedCount = static_cast<std::int64_t>(plan.changed.size());
    if (reporter)
        reporter->progress(0, changedCount);
    const auto failWrite = [&] {
        store.rollbackBulk();
        qCCritical(vaultIndexLog)
            << "Vault index build failed (SQLite write error); rolled back, keeping previous generation. Will retry.";
        outcome.result = Outcome::Result::rolledBack;
        return outcome;
    };
    // Notes are read and their rows derived on worker threads, batch by
    // batch; this thread writes them in plan order and checks for a stop
    // between notes.
    bool writeFailed = false;
    const bool wroteAll = cindral::PreparedNotePipeline::run(
        plan.changed.size(),
        [&](qsizetype i) -> cindral::PreparedNotePipeline::Prepared {
            const QString& relative = plan.changed[i];
            const QString file = root + QLatin1Char('/') + relative;
            const QString name = relative.mid(relative.lastIndexOf(QLatin1Char('/')) + 1);
            const std::optional<VaultIndexEntryKind> kind = indexedKind(name);
            // Evicted cloud files are left for later: a reconcile never downloads.
            if (!kind || cindral::ICloudFile::isDataless(file))
                return std::nullopt;
            const auto content = cindral::VaultIndexContent::read(file, *kind);
            if (!content)
                return std::nullopt;
            const auto stamp = lookup.constFind(relative);
            const double mtime = stamp == lookup.constEnd() ? 0 : stamp->mtime;
            return VaultIndexStore::prepareNote(relative, titleOf(name), mtime, content->size, content->text, *kind,
                                                content->status);
        },
        [&](qsizetype i, const cindral::PreparedNotePipeline::Prepared& note) {
            if (options.shouldStop && options.shouldStop())
                return false;
            if (note) {
                if (!store.upsertPrepared(*note)) {
                    writeFailed = true;
                } else {
                    ++outcome.changedCount;
                }
            }
            if (reporter)
                reporter->progress(i + 1, changedCount);
            return !writeFailed;
        });
    if (!wroteAll) {
        if (writeFailed)
            return failWrite();
        store.rollbackBulk();
        qCInfo(vaultIndexLog) << "Vault index build stopped before it finished; keeping previous generation.";
        outcome.result = Outcome::Result::stopped;
        return outcome;
    }
    for (const QString& relative : plan.removed) {
        if (!store.remove(relative))
            return failWrite();
        ++outcome.removedCount;
    }
    if (outcome.changedCount >= cindral::PreparedNotePipeline::optimizeFullTextAfterChanges)
        store.optimizeFullText();
    if (!store.endBulk()) {
        store.rollbackBulk();
        qCCritical(vaultIndexLog)
            << "Vault index build failed (COMMIT error); rolled back, keeping previous generation. Will retry.";
        outcome.result = Outcome::Result::rolledBack;
        return outcome;
    }
    outcome.result = Outcome::Result::committed;
    if (!store.markBuilt()) {
        qCCritical(vaultIndexLog) << "Vault index build committed but markBuilt failed; leaving the index unready so "
                                     "readyStore keeps falling back. Will retry.";
        return outcome;
    }
    qCInfo(vaultIndexLog).noquote() << QStringLiteral("Vault index reconciled: +%1 \u2212%2 of %3 notes in %4s")
                                           .arg(plan.changed.size())
                                           .arg(plan.removed.size())
                                           .arg(stamps.size())
                                           .arg(QString::asprintf("%.2f", elapsed.nsecsElapsed() / 1e9));
    return outcome;
}

Outcome applyPathDelta(VaultIndexStore& store, const TarvelVault& vault, const QStringList& changedPaths)
{
    const bool wasReady = store.isReady();
    const QString root = rootPath(vault);
    Outcome outcome;
    if (!store.beginBulk()) {
        outcome.result = Outcome::Result::notStarted;
        return outcome;
    }
    // Standardised and de-duplicated, first arrival first.
    QStringList paths;
    QSet<QString> seen;
    for (const QString& raw : changedPaths) {
        const QString path = QDir::cleanPath(raw);
        if (!seen.contains(path)) {
            seen.insert(path);
            paths.append(path);
        }
    }
    // First what each path asks for, in order: cheap checks on this thread.
    struct Step {
        QString relative;
        bool remove = false;
        QString path;
        QString name;
        VaultIndexEntryKind kind = VaultIndexEntryKind::note;
        double mtime = 0;
    };
    QList<Step> steps;
    QHash<QString, QSet<QString>> folderNames;
    const QString prefix = root == QLatin1String("/") ? root : root + QLatin1Char('/');
    for (const QString& path : paths) {
        if (!path.startsWith(prefix) || path.size() == prefix.size())
            continue;
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        const QString name = path.mid(slash + 1);
        const std::optional<VaultIndexEntryKind> kind = indexedKind(name);
        if (!kind)
            continue;
        const QString relative = path.mid(prefix.size());
        const QFileInfo info(path);
        if (!info.exists()) {
            steps.append({relative, true});
            continue;
        }
        if (info.isDir())
            continue;
        // A file that the folder lists only under other letters was renamed by
        // case alone; this spelling is gone.
        const QString parent = slash == 0 ? QStringLiteral("/") : path.left(slash);
        auto names = folderNames.find(parent);
        if (names == folderNames.end()) {
            const QStringList listed =
                QDir(parent).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            names = folderNames.insert(parent, QSet<QString>(listed.cbegin(), listed.cend()));
        }
        if (!names->isEmpty() && !names->contains(name)) {
            steps.append({relative, true});
            continue;
        }
        steps.append({relative, false, path, name, *kind, secondsSince1970(info)});
    }

    // Then the notes are read and analysed on worker threads while this
    // thread writes every step in its order.
    QList<qsizetype> upserts;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        if (!steps[i].remove)
            upserts.append(i);
    }
    int applied = 0;
    bool succeeded = true;
    qsizetype nextStep = 0;
    const auto removeUpTo = [&](qsizetype end) {
        for (; nextStep < end && succeeded; ++nextStep) {
            if (!steps[nextStep].remove)
                continue;
            ++applied;
            ++outcome.removedCount;
            succeeded = store.remove(steps[nextStep].relative);
        }
    };
    cindral::PreparedNotePipeline::run(
        upserts.size(),
        [&](qsizetype k) -> cindral::PreparedNotePipeline::Prepared {
            const Step& step = steps[upserts[k]];
            const auto content = cindral::VaultIndexContent::read(step.path, step.kind);
            if (!content)
                return std::nullopt;
            return VaultIndexStore::prepareNote(step.relative, titleOf(step.name), step.mtime, content->size,
                                                content->text, step.kind, content->status);
        },
        [&](qsizetype k, const cindral::PreparedNotePipeline::Prepared& note) {
            removeUpTo(upserts[k]);
            nextStep = upserts[k] + 1;
            if (succeeded && note) {
                ++applied;
                ++outcome.changedCount;
                succeeded = store.upsertPrepared(*note);
            }
            return succeeded;
        });
    removeUpTo(steps.size());
    if (!succeeded) {
        store.rollbackBulk();
        qCCritical(vaultIndexLog) << "Vault index path delta failed; kept the previous index generation.";
        outcome.result = Outcome::Result::rolledBack;
        return outcome;
    }
    if (!store.endBulk()) {
        store.rollbackBulk();
        qCCritical(vaultIndexLog) << "Vault index path delta failed (COMMIT error); kept the previous index generation.";
        outcome.result = Outcome::Result::rolledBack;
        return outcome;
    }
    outcome.result = Outcome::Result::committed;
    if (!wasReady) {
        qCDebug(vaultIndexLog) << "Vault index path delta applied before the store's first full build completed; "
                                  "leaving it unbuilt so readyStore keeps falling back.";
    } else if (!store.markBuilt()) {
        qCCritical(vaultIndexLog) << "Vault index path delta committed but markBuilt failed; leaving the index unready "
                                     "so readyStore keeps falling back.";
        return outcome;
    }
    qCDebug(vaultIndexLog).noquote() << QStringLiteral("Vault index applied %1 file delta(s) without a full scan.").arg(applied);
    return outcome;
}

} // namespace VaultIndexReconciler
