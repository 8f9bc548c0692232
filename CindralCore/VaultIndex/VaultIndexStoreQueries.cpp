#include "VaultIndex/VaultIndexStore.h"

#include "Platform/UnicodeText.h"
#include "VaultIndex/SqliteConnection.h"
#include "VaultIndex/VaultIndexPropertyText.h"

#include <QCollator>
#include <QHash>
#include <QMutexLocker>

#include <algorithm>
#include <limits>

namespace cindral {

namespace {

using sqlite::Binds;
using sqlite::Statement;

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();

// A limit bound as a 32-bit value; negative stays negative (no limit).
std::int64_t int32Limit(std::int64_t value)
{
    return std::clamp(value, kInt32Min, kInt32Max);
}

// A clamped limit or offset: negative becomes 0.
std::int64_t clamped(std::int64_t value)
{
    return std::clamp<std::int64_t>(value, 0, kInt32Max);
}

// User text inside a LIKE pattern matches only itself (with ESCAPE '\').
QString likeEscaped(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped.append(QLatin1Char('\\'));
        escaped.append(c);
    }
    return escaped;
}

VaultIndexEntryKind hitKind(const QString& raw)
{
    return raw == QLatin1String("canvas") ? VaultIndexEntryKind::canvas : VaultIndexEntryKind::note;
}

QList<VaultIndexStore::Hit> readHits(Statement& statement)
{
    QList<VaultIndexStore::Hit> hits;
    while (statement.step()) {
        hits.append({statement.text(0), statement.text(1), statement.real(2), statement.text(3),
                     hitKind(statement.text(4))});
    }
    return hits;
}

QStringList readPaths(Statement& statement)
{
    QStringList paths;
    while (statement.step())
        paths.append(statement.text(0));
    return paths;
}

} // namespace

QList<VaultIndexStore::Hit> VaultIndexStore::searchCandidates(const QStringList& tokens, std::int64_t limit,
                                                              std::int64_t offset) const
{
    // Double quotes are dropped before anything else, so a token always
    // reaches FTS5 as one quoted phrase and a token of quotes alone is no token.
    QStringList cleaned;
    QStringList longTokens;
    for (QString token : tokens) {
        token.remove(QLatin1Char('"'));
        token.remove(QChar(0)); // would end a LIKE pattern early
        if (token.isEmpty())
            continue;
        cleaned.append(token);
        if (UnicodeText::graphemeCount(token) > 2)
            longTokens.append(token);
    }
    if (cleaned.isEmpty())
        return {};

    QByteArray sql = "SELECT n.path, n.title, n.mtime, f.body, n.kind\nFROM note_fts f JOIN notes n ON n.id = f.rowid\nWHERE ";
    Binds binds;
    if (!longTokens.isEmpty()) {
        QStringList phrases;
        for (const QString& token : longTokens)
            phrases.append(QLatin1Char('"') + token + QLatin1Char('"'));
        sql += "note_fts MATCH ?";
        binds.emplace_back(phrases.join(QStringLiteral(" AND ")));
    } else {
        QByteArrayList clauses;
        for (const QString& token : cleaned) {
            clauses.append("(f.body LIKE ? ESCAPE '\\' OR f.title LIKE ? ESCAPE '\\' OR f.relpath LIKE ? ESCAPE '\\')");
            const QString pattern = QLatin1Char('%') + likeEscaped(token) + QLatin1Char('%');
            binds.insert(binds.end(), {pattern, pattern, pattern});
        }
        sql += clauses.join(" AND ");
    }
    // f.rowid equals n.id; ordering by it lets FTS5 stream rows in order and
    // stop at the limit instead of sorting every match in a temporary tree.
    sql += "\nORDER BY f.rowid\nLIMIT ? OFFSET ?";
    binds.emplace_back(int32Limit(limit));
    binds.emplace_back(clamped(offset));

    QMutexLocker locker(&m_queue);
    Statement statement(m_db->handle(), sql);
    if (!statement.bind(binds))
        return {};
    return readHits(statement);
}

QList<VaultIndexStore::TagGroup> VaultIndexStore::allTags() const
{
    QList<TagGroup> groups;
    {
        QMutexLocker locker(&m_queue);
        Statement statement(m_db->handle(),
                            "SELECT t.tag, n.path, n.display_title FROM note_tags t JOIN notes n ON n.id = t.note_id\n"
                            "WHERE n.kind = 'note' ORDER BY n.path");
        QHash<QString, qsizetype> indexByKey;
        while (statement.step()) {
            const QString tag = statement.text(0);
            const QString key = UnicodeText::lowercased(tag);
            auto it = indexByKey.constFind(key);
            if (it == indexByKey.constEnd()) {
                it = indexByKey.insert(key, groups.size());
                groups.append(TagGroup{tag, {}});
            }
            groups[*it].notes.append({statement.text(1), statement.text(2)});
        }
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(groups.begin(), groups.end(), [&collator](const TagGroup& a, const TagGroup& b) {
        if (a.notes.size() != b.notes.size())
            return a.notes.size() > b.notes.size();
        return collator.compare(a.tag, b.tag) < 0;
    });
    return groups;
}

QList<VaultIndexStore::Hit> VaultIndexStore::notesByRecency(std::optional<std::int64_t> limit) const
{
    QByteArray sql = "SELECT n.path, n.title, n.mtime, f.body, n.kind FROM notes n JOIN note_fts f ON f.rowid = n.id "
                     "WHERE n.kind = 'note' ORDER BY n.mtime DESC";
    Binds binds;
    if (limit) {
        sql += " LIMIT ?";
        binds.emplace_back(clamped(*limit));
    }
    QMutexLocker locker(&m_queue);
    Statement statement(m_db->handle(), sql);
    if (!statement.bind(binds))
        return {};
    return readHits(statement);
}

QList<VaultIndexStore::Hit> VaultIndexStore::documentsByRecency(std::optional<std::int64_t> limit) const
{
    QByteArray sql = "SELECT n.path, n.title, n.mtime, f.body, n.kind FROM notes n JOIN note_fts f ON f.rowid = n.id "
                     "ORDER BY n.mtime DESC";
    Binds binds;
    if (limit) {
        sql += " LIMIT ?";
        binds.emplace_back(clamped(*limit));
    }
    QMutexLocker locker(&m_queue);
    Statement statement(m_db->handle(), sql);
    if (!statement.bind(binds))
        return {};
    return readHits(statement);
}

QStringList VaultIndexStore::meetingNotePathsByRecency(std::int64_t limit) const
{
    QMutexLocker locker(&m_queue);
    Statement statement(m_db->handle(),
                        "SELECT n.path FROM notes n JOIN note_fts f ON f.rowid = n.id\n"
                        "WHERE n.kind = 'note' AND (\n"
                        "    lower(n.path) LIKE '%/meetings/%' OR\n"
                        "    lower(n.path) LIKE 'meetings/%' OR\n"
                        "    lower(f.body) LIKE '%type: meeting%' OR\n"
                        "    lower(f.body) LIKE '%meeting: true%'\n"
                        ")\n"
                        "ORDER BY n.mtime DESC LIMIT ?");
    if (!statement.bind({clamped(limit)}))
        return {};
    return readPaths(statement);
}

QList<VaultIndexStore::LinkCandidate> VaultIndexStore::linkCandidates() const
{
    QMutexLocker locker(&m_queue);
    Statement statement(m_db->handle(), "SELECT n.path, n.title, a.alias FROM notes n\n"
                                        "LEFT JOIN note_aliases a ON a.note_id = n.id WHERE n.kind = 'note' ORDER BY n.path");
    QList<LinkCandidate> candidates;
    QHash<QString, qsizetype> indexByPath;
    while (statement.step()) {
        const QString path = statement.text(0);
        auto it = indexByPath.constFind(path);
        if (it == indexByPath.constEnd()) {
            it = indexByPath.insert(path, candidates.size());
            candidates.append(LinkCandidate{path, statement.text(1), {}});
        }
        if (!statement.isNull(2))
            candidates[*it].aliases.append(statement.text(2));
    }
    return candidates;
}

QStringList VaultIndexStore::backlinks(const QString& title, const QStringList& aliases) const
{
    Binds keys;
    keys.emplace_back(titleKey(title));
    for (const QString& alias : aliases)
        keys.emplace_back(titleKey(alias));
    QByteArray sql = "SELECT DISTINCT n.path FROM note_links l JOIN notes n ON n.id = l.note_id WHERE l.target_key IN (";
    for (std::size_t i = 0; i < keys.size(); ++i)
        sql += i == 0 ? "?" : ",?";
    sql += ")";
    QMutexLocker locker(&m_queue);
    Statement statement(m_db->handle(), sql);
    if (!statement.bind(keys))
        return {};
    return readPaths(statement);
}

QStringList VaultIndexStore::notePathsMatchingAlias(const QString& alias) const
{
    QMutexLocker locker(&m_queue);
    Statement statement(m_db->handle(), "SELECT n.path FROM note_aliases a JOIN notes n ON n.id = a.note_id "
                                        "WHERE n.kind = 'note' AND a.alias_key = ?");
    if (!statement.bind({titleKey(alias)}))
        return {};
    return readPaths(statement);
}

QList<VaultIndexStore::AliasEntry> VaultIndexStore::aliasEntries(const QString& matching, std::int64_t limit) const
{
    const QString query = titleKey(matching);
    QByteArray sql = "SELECT a.alias, n.title FROM note_aliases a JOIN notes n ON n.id = a.note_id WHERE n.kind = 'note'";
    Binds binds;
    if (!query.isEmpty()) {
        sql += " AND a.alias_key LIKE ? ESCAPE '\\'";
        binds.emplace_back(QLatin1Char('%') + likeEscaped(query) + QLatin1Char('%'));
    }
    sql += " ORDER BY a.alias COLLATE NOCASE LIMIT ?";
    binds.emplace_back(limit);
    QMutexLocker locker(&m_queue);
    Statement statement(m_db->handle(), sql);
    if (!statement.bind(binds))
        return {};
    QList<AliasEntry> entries;
    while (statement.step())
        entries.append({statement.text(0), statement.text(1)});
    return entries;
}

QSet<QString> VaultIndexStore::allAliasKeys() const
{
    QMutexLocker locker(&m_queue);
    Statement statement(m_db->handle(), "SELECT DISTINCT a.alias_key FROM note_aliases a JOIN notes n ON n.id = a.note_id "
                                        "WHERE n.kind = 'note'");
    QSet<QString> keys;
    while (statement.step())
        keys.insert(statement.text(0));
    return keys;
}

QList<NotePropertyRecord> VaultIndexStore::propertyRecords(std::int64_t limit) const
{
    QList<NotePropertyRecord> records;
    if (limit <= 0)
        return records;
    QMutexLocker locker(&m_queue);
    Statement statement(m_db->handle(),
                        "SELECT n.path, n.display_title, n.mtime, p.key, p.value, p.kind,\n"
                        "       s.decisions, s.questions, s.open_loops, s.open_tasks, s.done_tasks, s.words\n"
                        "FROM notes n\n"
                        "LEFT JOIN note_properties p ON p.note_id = n.id\n"
                        "LEFT JOIN note_signals s ON s.note_id = n.id\n"
                        "WHERE n.kind = 'note'\n"
                        "ORDER BY n.id");
    QString currentPath;
    while (statement.step()) {
        const QString path = statement.text(0);
        if (records.isEmpty() || path != currentPath) {
            if (records.size() >= limit)
                break;
            currentPath = path;
            NotePropertyRecord record;
            record.path = path;
            record.title = statement.text(1);
            record.modified = QDateTime::fromMSecsSinceEpoch(qint64(statement.real(2) * 1000.0), Qt::UTC);
            if (!statement.isNull(6)) {
                record.noteSignals = NoteSignals{int(statement.int64(6)), int(statement.int64(7)),
                                                 int(statement.int64(8)), int(statement.int64(9)),
                                                 int(statement.int64(10)), int(statement.int64(11))};
            }
            records.append(record);
        }
        if (!statement.isNull(3)) {
            records.last().properties.insert(UnicodeText::lowercased(statement.text(3)),
                                             VaultIndexPropertyText::decode(statement.text(4), statement.text(5)));
        }
    }
    return records;
}

QStringList VaultIndexStore::distinctPropertyKeys() const
{
    QMutexLocker locker(&m_queue);
    Statement statement(m_db->handle(), "SELECT DISTINCT p.key FROM note_properties p JOIN notes n ON n.id = p.note_id "
                                        "WHERE n.kind = 'note' ORDER BY p.key COLLATE NOCASE");
    QStringList keys;
    QSet<QString> seen;
    while (statement.step()) {
        const QString key = statement.text(0);
        const QString lowered = UnicodeText::lowercased(key);
        if (!seen.contains(lowered)) {
            seen.insert(lowered);
            keys.append(key);
        }
    }
    return keys;
}

QList<VaultIndexStore::TaskHit> VaultIndexStore::allTasks(bool includeDone, std::int64_t limit) const
{
    QByteArray sql = "SELECT n.path, n.display_title, t.line, t.text, t.done, t.due\n"
                     "FROM note_tasks t JOIN notes n ON n.id = t.note_id ";
    sql += includeDone ? "WHERE n.kind = 'note'" : "WHERE t.done = 0 AND n.kind = 'note'";
    sql += "\nORDER BY t.done ASC, t.due IS NULL, t.due ASC, n.title COLLATE NOCASE ASC, t.line ASC LIMIT ?";
    QMutexLocker locker(&m_queue);
    Statement statement(m_db->handle(), sql);
    if (!statement.bind({limit}))
        return {};
    QList<TaskHit> tasks;
    while (statement.step()) {
        tasks.append({statement.text(0), statement.text(1), statement.int64(2), statement.text(3),
                      statement.int64(4) == 1, statement.optionalText(5)});
    }
    return tasks;
}

QList<VaultIndexStore::BlockHit> VaultIndexStore::taggedBlocks(const std::optional<QString>& tag,
                                                               std::int64_t limit) const
{
    QByteArray sql = "SELECT n.path, n.display_title, n.mtime, b.line, b.end_line, b.text, b.tags, b.block_id, b.kind, b.date\n"
                     "FROM note_blocks b JOIN notes n ON n.id = b.note_id\n"
                     "WHERE n.kind = 'note'";
    Binds binds;
    if (tag) {
        QString normalised = UnicodeText::lowercased(UnicodeText::trimmedWhitespace(*tag));
        qsizetype hashes = 0;
        while (hashes < normalised.size() && normalised[hashes] == QLatin1Char('#'))
            ++hashes;
        normalised.remove(0, hashes);
        if (!normalised.isEmpty()) {
            sql += " AND EXISTS (SELECT 1 FROM note_block_tags bt\n"
                   "             WHERE bt.note_id = b.note_id AND bt.line = b.line\n"
                   "               AND (lower(bt.tag) = ? OR lower(bt.tag) LIKE ? ESCAPE '\\'))";
            binds.emplace_back(normalised);
            binds.emplace_back(likeEscaped(normalised) + QStringLiteral("/%"));
        }
    }
    sql += " ORDER BY n.mtime DESC, n.path ASC, b.line ASC LIMIT ?";
    binds.emplace_back(clamped(limit));
    QMutexLocker locker(&m_queue);
    Statement statement(m_db->handle(), sql);
    if (!statement.bind(binds))
        return {};
    QList<BlockHit> blocks;
    while (statement.step()) {
        BlockHit hit;
        hit.path = statement.text(0);
        hit.noteTitle = statement.text(1);
        hit.noteModified = statement.real(2);
        hit.line = statement.int64(3);
        hit.endLine = statement.int64(4);
        hit.text = statement.text(5);
        hit.tags = VaultIndexPropertyText::decodeList(statement.text(6));
        hit.blockID = statement.optionalText(7);
        hit.kind = TaggedBlock::kindFromString(statement.text(8)).value_or(TaggedBlock::Kind::paragraph);
        hit.date = statement.optionalText(9);
        blocks.append(hit);
    }
    return blocks;
}

QList<VaultIndexStore::TagCount> VaultIndexStore::blockTagCounts(std::int64_t limit) const
{
    QMutexLocker locker(&m_queue);
    Statement statement(m_db->handle(), "SELECT MIN(tag), COUNT(*) FROM note_block_tags GROUP BY lower(tag) "
                                        "ORDER BY COUNT(*) DESC, lower(MIN(tag)) ASC LIMIT ?");
    if (!statement.bind({clamped(limit)}))
        return {};
    QList<TagCount> counts;
    while (statement.step())
        counts.append({statement.text(0), statement.int64(1)});
    return counts;
}

} // namespace cindral
