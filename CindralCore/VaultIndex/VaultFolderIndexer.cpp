#include "VaultIndex/VaultFolderIndexer.h"

#include "VaultIndex/PreparedNotePipeline.h"

#include "Platform/UnicodeText.h"
#include "Security/Sha256.h"
#include "Vault/VaultScanPolicy.h"
#include "VaultIndex/VaultIndexBulkTransaction.h"
#include "VaultIndex/VaultIndexContent.h"
#include "VaultIndex/VaultIndexStore.h"
#include "VaultIndex/VaultTreeWalker.h"

#include <QDir>

#include <algorithm>
#include <functional>
#include <optional>

namespace cindral::VaultFolderIndexer {

namespace {

QString standardizedPath(const QString& path)
{
    QString clean = QDir::cleanPath(path);
    if (clean.endsWith(QLatin1Char('/')))
        clean.chop(1);
    return clean;
}

QString lowerExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || dot == name.size() - 1)
        return {};
    return UnicodeText::lowercased(name.mid(dot + 1));
}

QString baseName(const QString& relativePath)
{
    const QString name = relativePath.section(QLatin1Char('/'), -1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.left(dot) : name;
}

// Plain text order: code points of the canonically composed forms.
void sortByPath(QList<Entry>& entries)
{
    QList<std::pair<QList<uint>, Entry>> keyed;
    keyed.reserve(entries.size());
    for (Entry& entry : entries)
        keyed.append({UnicodeText::nfc(entry.relativePath).toUcs4(), std::move(entry)});
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    entries.clear();
    for (auto& [key, entry] : keyed)
        entries.append(std::move(entry));
}

// The rows of one changed file, or nothing when it cannot be read as UTF-8.
std::optional<VaultIndexStore::PreparedNote> prepareFile(const QString& prefix, const QString& path)
{
    const QString filePath = prefix + path;
    // The bounded reader keeps a huge note out of memory; its row comes out
    // as it would from a whole read (no body, "too large to index").
    const auto content = VaultIndexContent::read(filePath, VaultIndexEntryKind::note);
    if (!content)
        return std::nullopt;
    const auto stamp = VaultTreeWalker::stat(filePath);
    const double mtime = stamp ? stamp->mtime : 0;
    const std::int64_t size = stamp ? stamp->size : std::int64_t(content->text.toUtf8().size());
    return VaultIndexStore::prepareNote(path, baseName(path), mtime, size, content->text, VaultIndexEntryKind::note,
                                        content->status);
}

} // namespace

QString Failure::message() const
{
    if (kind == Kind::enumerationFailed)
        return QStringLiteral("Could not enumerate the vault folder at ") + payload + QLatin1Char('.');
    return QStringLiteral("The vault index could not be written: ") + payload + QLatin1Char('.');
}

std::expected<QList<Entry>, Failure> walk(const QString& root)
{
    QList<Entry> entries;
    const bool walked = VaultTreeWalker::walk(root, [&entries](const VaultTreeWalker::Item& item) {
        if (VaultScanPolicy::shouldSkipUserVisibleDirectoryName(item.name)
            || VaultScanPolicy::isNeverNotesDirectory(item.path))
            return VaultTreeWalker::Visit::skipDescendants;
        const QString extension = lowerExtension(item.name);
        if (extension != QLatin1String("md") && extension != QLatin1String("markdown"))
            return VaultTreeWalker::Visit::descend;
        if (item.statOk && !item.isRegularFile)
            return VaultTreeWalker::Visit::descend;
        entries.append(Entry{item.relativePath, item.statOk ? item.mtime : 0, item.statOk ? item.size : 0});
        return VaultTreeWalker::Visit::descend;
    });
    if (!walked)
        return std::unexpected(Failure{Failure::Kind::enumerationFailed, root});
    sortByPath(entries);
    return entries;
}

std::expected<Outcome, Failure> reconcile(VaultIndexStore& store, const QString& root)
{
    const auto entries = walk(root);
    if (!entries)
        return std::unexpected(entries.error());

    QList<VaultIndexStore::FileStamp> stamps;
    stamps.reserve(entries->size());
    for (const Entry& entry : *entries)
        stamps.append({entry.relativePath, entry.mtime, entry.size});
    const VaultIndexStore::ReconcilePlan plan = store.reconcilePlan(stamps);

    Outcome outcome;
    outcome.noteCount = int(entries->size());
    if (!plan.isEmpty()) {
        VaultIndexBulkTransaction transaction(store);
        if (!transaction.isActive())
            return std::unexpected(Failure{Failure::Kind::transactionFailed, QStringLiteral("could not begin a transaction")});
        const QString prefix = standardizedPath(root) + QLatin1Char('/');
        std::optional<Failure> failure;
        const bool wroteAll = PreparedNotePipeline::run(
            plan.changed.size(), [&](qsizetype i) { return prepareFile(prefix, plan.changed[i]); },
            [&](qsizetype, const PreparedNotePipeline::Prepared& note) {
                if (!note)
                    return true;
                if (!store.upsertPrepared(*note)) {
                    failure = Failure{Failure::Kind::transactionFailed, QStringLiteral("could not index ") + note->path};
                    return false;
                }
                outcome.changedPaths.append(note->path);
                return true;
            });
        if (!wroteAll) {
            transaction.rollback();
            return std::unexpected(*failure);
        }
        for (const QString& path : plan.removed)
            store.remove(path);
        // A large batch leaves the full-text index in a few large segments;
        // merged into one, later searches read less and single-note updates
        // stop dragging the large segments into their merges.
        if (outcome.changedPaths.size() >= PreparedNotePipeline::optimizeFullTextAfterChanges)
            store.optimizeFullText();
        // A failed commit is rolled back when the transaction goes out of scope.
        if (!transaction.commit())
            return std::unexpected(Failure{Failure::Kind::transactionFailed, QStringLiteral("could not commit")});
    }
    store.markBuilt();
    outcome.indexedCount = int(outcome.changedPaths.size());
    outcome.removedCount = int(plan.removed.size());
    outcome.removedPaths = plan.removed;
    return outcome;
}

QString cacheDatabasePath(const QString& vaultRoot, const QString& directory)
{
    const QString path = standardizedPath(vaultRoot);
    const QString stem = Sha256::hexDigest(path).left(16);
    return QDir::cleanPath(directory) + QLatin1Char('/') + stem + QStringLiteral(".sqlite");
}

} // namespace cindral::VaultFolderIndexer
