#include "VaultIndex/VaultIndexStore.h"

#include "Intelligence/IntelligenceCorpus.h"
#include "Intelligence/NoteSignalScanner.h"
#include "Lens/TaggedBlockBlocks.h"
#include "Notes/NoteDisplayTitle.h"
#include "Notes/FrontmatterParser.h"
#include "Platform/UnicodeText.h"
#include "Security/NoteEncryption.h"
#include "Today/TaskScanner.h"
#include "Vault/WikiLinkParser.h"
#include "VaultIndex/HashtagExtractor.h"
#include "VaultIndex/SqliteConnection.h"
#include "VaultIndex/VaultIndexContent.h"
#include "VaultIndex/VaultIndexPropertyText.h"

#include <QHash>
#include <QMutexLocker>
#include <QSet>
#include <QStringDecoder>

#include <cmath>

namespace cindral {

VaultIndexStore::PreparedNote VaultIndexStore::prepareNote(const QString& relativePath, const QString& title, double mtime,
                                      std::int64_t size, const QString& text, VaultIndexEntryKind kind,
                                      VaultIndexContentStatus passedStatus)
{
    constexpr std::int64_t limit = VaultIndexContent::maximumBodyBytes;
    VaultIndexStore::PreparedNote note;
    note.path = relativePath;
    note.title = title;
    note.mtime = mtime;
    note.size = size;
    note.kind = kind;

    // UTF-8 length without converting: at most 3 bytes per UTF-16 unit, so
    // only long texts need the exact count.
    const auto utf8Length = [](const QString& s) -> std::int64_t {
        if (std::int64_t(s.size()) * 3 <= limit)
            return std::int64_t(s.size());
        return std::int64_t(s.toUtf8().size());
    };
    if (size <= limit && passedStatus == VaultIndexContentStatus::indexed && utf8Length(text) <= limit) {
        note.status = VaultIndexContentStatus::indexed;
        // A locked note's sealed text is never indexed, whichever entry point.
        if (!(kind == VaultIndexEntryKind::note && NoteEncryption::isEncrypted(text)))
            note.body = text;
    } else {
        note.status = VaultIndexContentStatus::tooLarge;
    }

    const QString& body = note.body;
    note.displayTitle = kind == VaultIndexEntryKind::canvas ? title
                                                            : NoteDisplayTitle::resolvedNoteTitle(body, title);

    QSet<QString> seenKeys;
    for (const QString& name : WikiLinkParser::referencedNoteNames(body)) {
        const QString key = VaultIndexStore::titleKey(WikiLinkParser::resolutionName(name));
        if (!key.isEmpty() && !seenKeys.contains(key)) {
            seenKeys.insert(key);
            note.linkKeys.append(key);
        }
    }
    if (kind == VaultIndexEntryKind::canvas)
        return note;

    // The frontmatter is parsed once for tags, aliases and properties.
    const QList<FrontmatterProperty> frontmatter = FrontmatterParser::properties(body);
    QSet<QString> seenTags;
    for (const QString& tag : HashtagExtractor::tags(body) + FrontmatterParser::tags(frontmatter)) {
        const QString lowered = UnicodeText::lowercased(tag);
        if (!seenTags.contains(lowered)) {
            seenTags.insert(lowered);
            note.tags.append(tag);
        }
    }
    for (const QString& alias : FrontmatterParser::aliases(frontmatter))
        note.aliases.append({alias, VaultIndexStore::titleKey(alias)});
    for (const FrontmatterProperty& property : frontmatter)
        note.properties.append(VaultIndexPropertyText::encode(property.key, property.value));

    const QString corpus = IntelligenceCorpus::lineStable(body);
    note.tasks = TaskScanner::tasks(corpus);
    if (!TaggedBlockScanner::isGeneratedSource(relativePath, body))
        note.blocks = TaggedBlockScanner::blocks(corpus);
    note.noteSignals = NoteSignalScanner::scan(corpus);
    return note;
}

bool VaultIndexStore::upsertNote(const QString& relativePath, const QString& title, double mtime, std::int64_t size,
                                 const QString& rawText, VaultIndexEntryKind kind,
                                 VaultIndexContentStatus contentStatus)
{
    const PreparedNote note = prepareNote(relativePath, title, mtime, size, rawText, kind, contentStatus);
    QMutexLocker locker(&m_queue);
    return writePrepared(note);
}

bool VaultIndexStore::upsert(const QString& relativePath, const QString& title, double mtime, std::int64_t size,
                             const QString& body, VaultIndexEntryKind kind, VaultIndexContentStatus contentStatus)
{
    const PreparedNote note = prepareNote(relativePath, title, mtime, size, body, kind, contentStatus);
    QMutexLocker locker(&m_queue);
    return writePrepared(note);
}

bool VaultIndexStore::upsertPrepared(const PreparedNote& note)
{
    QMutexLocker locker(&m_queue);
    return writePrepared(note);
}

bool VaultIndexStore::writePrepared(const PreparedNote& note)
{
    // Outside a bulk transaction a savepoint makes the note's rows commit
    // together (other connections never see half a note) with one journal
    // write. Inside one it is not needed, and FTS5 would flush its pending
    // terms to a new segment at every savepoint.
    const bool savepoint = m_db->isAutocommit() && !m_db->exec("SAVEPOINT note_upsert");
    const bool ok = writeRows(note);
    if (savepoint)
        m_db->exec("RELEASE note_upsert");
    return ok;
}

bool VaultIndexStore::writeRows(const PreparedNote& note)
{
    using sqlite::Binds;
    bool ok = removeLocked(note.path);
    const bool inserted = m_db->runCached(
        "INSERT INTO notes(path, title, mtime, size, kind, display_title, content_status) VALUES (?,?,?,?,?,?,?)",
        {note.path, note.title, note.mtime, note.size, VaultIndexEntryKinds::toString(note.kind), note.displayTitle,
         VaultIndexContentStatuses::toString(note.status)});
    if (!inserted)
        return false;
    const std::int64_t id = m_db->lastInsertRowId();

    ok &= m_db->runCached("INSERT INTO note_fts(rowid, title, body, relpath) VALUES (?,?,?,?)",
                    {id, note.title, note.body, note.path});
    for (const QString& key : note.linkKeys)
        ok &= m_db->runCached("INSERT INTO note_links(note_id, target_key) VALUES (?,?)", {id, key});
    if (note.kind == VaultIndexEntryKind::canvas)
        return ok;

    for (const QString& tag : note.tags)
        ok &= m_db->runCached("INSERT INTO note_tags(note_id, tag) VALUES (?,?)", {id, tag});
    for (const auto& [alias, key] : note.aliases)
        ok &= m_db->runCached("INSERT INTO note_aliases(note_id, alias, alias_key) VALUES (?,?,?)", {id, alias, key});
    for (const auto& property : note.properties)
        ok &= m_db->runCached("INSERT INTO note_properties(note_id, key, value, kind) VALUES (?,?,?,?)",
                        {id, property.key, property.value, property.kind});
    for (const VaultTaskItem& task : note.tasks) {
        ok &= m_db->runCached("INSERT INTO note_tasks(note_id, line, text, done, due) VALUES (?,?,?,?,?)",
                        {id, std::int64_t(task.line), task.text, std::int64_t(task.isDone ? 1 : 0),
                         task.due ? sqlite::Bind(*task.due) : sqlite::Bind(nullptr)});
    }
    for (const TaggedBlock& block : note.blocks) {
        ok &= m_db->runCached(
            "INSERT INTO note_blocks(note_id, line, end_line, text, tags, block_id, kind, date) VALUES (?,?,?,?,?,?,?,?)",
            {id, std::int64_t(block.line), std::int64_t(block.endLine), block.text,
             VaultIndexPropertyText::encodeList(block.tags),
             block.blockID ? sqlite::Bind(*block.blockID) : sqlite::Bind(nullptr), TaggedBlock::kindToString(block.kind),
             block.date ? sqlite::Bind(*block.date) : sqlite::Bind(nullptr)});
        for (const QString& tag : block.tags)
            ok &= m_db->runCached("INSERT INTO note_block_tags(note_id, line, tag) VALUES (?,?,?)",
                            {id, std::int64_t(block.line), tag});
    }
    const NoteSignals& s = note.noteSignals;
    ok &= m_db->runCached("INSERT INTO note_signals(note_id, decisions, questions, open_loops, open_tasks, done_tasks, words) "
                    "VALUES (?,?,?,?,?,?,?)",
                    {id, std::int64_t(s.decisions), std::int64_t(s.questions), std::int64_t(s.openLoops),
                     std::int64_t(s.openTasks), std::int64_t(s.doneTasks), std::int64_t(s.words)});
    return ok;
}

bool VaultIndexStore::remove(const QString& relativePath)
{
    QMutexLocker locker(&m_queue);
    return removeLocked(relativePath);
}

bool VaultIndexStore::removeLocked(const QString& relativePath)
{
    const std::optional<std::int64_t> found = m_db->int64Cached("SELECT id FROM notes WHERE path = ?", {relativePath});
    if (!found)
        return true;
    const std::int64_t id = *found;
    static const char* const deletes[] = {
        "DELETE FROM note_fts WHERE rowid = ?",        "DELETE FROM note_tags WHERE note_id = ?",
        "DELETE FROM note_links WHERE note_id = ?",    "DELETE FROM note_aliases WHERE note_id = ?",
        "DELETE FROM note_properties WHERE note_id = ?", "DELETE FROM note_tasks WHERE note_id = ?",
        "DELETE FROM note_blocks WHERE note_id = ?",   "DELETE FROM note_block_tags WHERE note_id = ?",
        "DELETE FROM note_signals WHERE note_id = ?",  "DELETE FROM notes WHERE id = ?",
    };
    bool ok = true;
    for (const char* sql : deletes)
        ok &= m_db->runCached(sql, {id});
    return ok;
}

bool VaultIndexStore::beginBulk()
{
    QMutexLocker locker(&m_queue);
    return !m_db->exec("BEGIN IMMEDIATE");
}

bool VaultIndexStore::optimizeFullText()
{
    QMutexLocker locker(&m_queue);
    return !m_db->exec("INSERT INTO note_fts(note_fts) VALUES('optimize')");
}

bool VaultIndexStore::endBulk()
{
    QMutexLocker locker(&m_queue);
    return !m_db->exec("COMMIT");
}

bool VaultIndexStore::rollbackBulk()
{
    QMutexLocker locker(&m_queue);
    return !m_db->exec("ROLLBACK");
}

VaultIndexStore::ReconcilePlan VaultIndexStore::reconcilePlan(const QList<FileStamp>& stamps) const
{
    QMutexLocker locker(&m_queue);
    struct Stored {
        double mtime = 0;
        std::int64_t size = 0;
    };
    QHash<QByteArray, Stored> stored;
    {
        sqlite::Statement statement(m_db->handle(), "SELECT path, mtime, size FROM notes");
        while (statement.step())
            stored.insert(statement.bytes(0), Stored{statement.real(1), statement.int64(2)});
    }
    ReconcilePlan plan;
    QSet<QByteArray> seen;
    seen.reserve(stamps.size());
    for (const FileStamp& stamp : stamps) {
        const QByteArray key = stamp.relativePath.toUtf8();
        seen.insert(key);
        const auto it = stored.constFind(key);
        const bool unchanged = it != stored.constEnd() && std::abs(it->mtime - stamp.mtime) <= 0.0001
            && it->size == stamp.size;
        if (!unchanged)
            plan.changed.append(stamp.relativePath);
    }
    for (auto it = stored.constBegin(); it != stored.constEnd(); ++it) {
        if (seen.contains(it.key()))
            continue;
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString path = decoder.decode(it.key());
        if (!decoder.hasError())
            plan.removed.append(path);
    }
    return plan;
}

std::optional<VaultIndexContentStatus> VaultIndexStore::contentStatus(const QString& relativePath) const
{
    QMutexLocker locker(&m_queue);
    sqlite::Statement statement(m_db->handle(), "SELECT content_status FROM notes WHERE path = ?");
    if (!statement.isValid() || !statement.bind({relativePath}) || !statement.step())
        return std::nullopt;
    return VaultIndexContentStatuses::fromString(statement.text(0));
}

} // namespace cindral
