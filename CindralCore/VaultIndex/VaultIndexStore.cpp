#include "VaultIndex/VaultIndexStore.h"

#include "Platform/UnicodeText.h"
#include "VaultIndex/SqliteConnection.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>

#include <sqlite3.h>

namespace cindral {

namespace {

using sqlite::Binds;

// The schema, in the order it is created.
const char* const kCreateStatements[] = {
    "CREATE TABLE IF NOT EXISTS notes(\n"
    "    id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "    path TEXT UNIQUE NOT NULL,\n"
    "    title TEXT NOT NULL,\n"
    "    mtime REAL NOT NULL,\n"
    "    size INTEGER NOT NULL,\n"
    "    kind TEXT NOT NULL DEFAULT 'note',\n"
    "    display_title TEXT NOT NULL DEFAULT '',\n"
    "    content_status TEXT NOT NULL DEFAULT 'indexed'\n"
    ");",
    "CREATE VIRTUAL TABLE IF NOT EXISTS note_fts USING fts5(title, body, relpath, tokenize='trigram')",
    "CREATE TABLE IF NOT EXISTS note_tags(note_id INTEGER NOT NULL, tag TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS note_links(note_id INTEGER NOT NULL, target_key TEXT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS idx_note_tags ON note_tags(tag)",
    "CREATE INDEX IF NOT EXISTS idx_note_links ON note_links(target_key)",
    "CREATE INDEX IF NOT EXISTS idx_note_tags_note_id ON note_tags(note_id)",
    "CREATE INDEX IF NOT EXISTS idx_note_links_note_id ON note_links(note_id)",
    "CREATE TABLE IF NOT EXISTS note_aliases(note_id INTEGER NOT NULL, alias TEXT NOT NULL, alias_key TEXT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS idx_note_aliases ON note_aliases(alias_key)",
    "CREATE INDEX IF NOT EXISTS idx_note_aliases_note_id ON note_aliases(note_id)",
    "CREATE TABLE IF NOT EXISTS note_properties(note_id INTEGER NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, kind TEXT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS idx_note_properties ON note_properties(key)",
    "CREATE INDEX IF NOT EXISTS idx_note_properties_note_id ON note_properties(note_id)",
    "CREATE TABLE IF NOT EXISTS note_tasks(note_id INTEGER NOT NULL, line INTEGER NOT NULL, text TEXT NOT NULL, done INTEGER NOT NULL, due TEXT)",
    "CREATE INDEX IF NOT EXISTS idx_note_tasks ON note_tasks(done)",
    "CREATE INDEX IF NOT EXISTS idx_note_tasks_note_id ON note_tasks(note_id)",
    "CREATE TABLE IF NOT EXISTS note_signals(note_id INTEGER PRIMARY KEY, decisions INTEGER NOT NULL, questions INTEGER NOT NULL, open_loops INTEGER NOT NULL, open_tasks INTEGER NOT NULL, done_tasks INTEGER NOT NULL, words INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS note_blocks(note_id INTEGER NOT NULL, line INTEGER NOT NULL, end_line INTEGER NOT NULL, text TEXT NOT NULL, tags TEXT NOT NULL, block_id TEXT, kind TEXT NOT NULL, date TEXT)",
    "CREATE INDEX IF NOT EXISTS idx_note_blocks ON note_blocks(note_id, line)",
    "CREATE TABLE IF NOT EXISTS note_block_tags(note_id INTEGER NOT NULL, line INTEGER NOT NULL, tag TEXT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS idx_note_block_tags ON note_block_tags(tag)",
    "CREATE INDEX IF NOT EXISTS idx_note_block_tags_note_id_line ON note_block_tags(note_id, line)",
    "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL)",
};

constexpr std::int64_t kFullTextPendingBytes = 64 * 1024 * 1024;

const char* const kDroppedTables[] = {
    "notes", "note_fts", "note_tags", "note_links", "note_aliases", "note_properties",
    "note_tasks", "note_blocks", "note_block_tags", "note_signals", "meta",
};

QString execFailureMessage(const QString& sqliteMessage, const QByteArray& sql)
{
    return sqliteMessage + QStringLiteral(" \u2014 ")
        + UnicodeText::prefixGraphemes(QString::fromUtf8(sql), 80);
}

std::optional<QString> trigramSupportError()
{
    sqlite3* handle = nullptr;
    sqlite3_open_v2(":memory:", &handle, SQLITE_OPEN_READWRITE, nullptr);
    const sqlite::Connection scratch(handle);
    if (!handle)
        return QStringLiteral("unknown");
    return scratch.exec("CREATE VIRTUAL TABLE probe USING fts5(x, tokenize='trigram')");
}

} // namespace

VaultIndexStore::VaultIndexStore(std::unique_ptr<sqlite::Connection> connection, QString vaultRootPath)
    : m_db(std::move(connection)), m_vaultRootPath(std::move(vaultRootPath))
{
}

VaultIndexStore::~VaultIndexStore() = default;

std::expected<std::unique_ptr<VaultIndexStore>, VaultIndexStore::StoreError>
VaultIndexStore::open(const QString& databasePath, const QString& vaultRootPath)
{
    const QString folder = QFileInfo(databasePath).absolutePath();
    if (!QDir().mkpath(folder))
        return std::unexpected(StoreError{StoreError::Kind::folderCreationFailed, folder});

    sqlite3* handle = nullptr;
    const QByteArray path = QFile::encodeName(databasePath);
    const int rc = sqlite3_open_v2(path.constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto connection = std::make_unique<sqlite::Connection>(handle);
    if (rc != SQLITE_OK)
        return std::unexpected(StoreError{StoreError::Kind::openFailed, connection->errorMessage()});

    // Search depends on the trigram tokenizer; refuse early on an SQLite built
    // without it (probed on a scratch connection so the file is not touched).
    if (auto error = trigramSupportError())
        return std::unexpected(StoreError{StoreError::Kind::fullTextUnavailable, *error});

    std::unique_ptr<VaultIndexStore> store(new VaultIndexStore(std::move(connection), vaultRootPath));
    if (auto error = store->prepareSchema())
        return std::unexpected(*error);
    return store;
}

std::optional<VaultIndexStore::StoreError> VaultIndexStore::prepareSchema()
{
    QMutexLocker locker(&m_queue);
    const auto exec = [this](const QByteArray& sql) -> std::optional<StoreError> {
        if (auto message = m_db->exec(sql))
            return StoreError{StoreError::Kind::execFailed, execFailureMessage(*message, sql)};
        return std::nullopt;
    };
    if (auto error = exec("PRAGMA journal_mode=WAL"))
        return error;
    if (auto error = exec("PRAGMA synchronous=NORMAL"))
        return error;
    // Sorts and DISTINCTs of the queries never need a temporary file.
    if (auto error = exec("PRAGMA temp_store=MEMORY"))
        return error;

    std::optional<std::int64_t> version;
    {
        sqlite::Statement statement(m_db->handle(), "PRAGMA user_version");
        if (!statement.isValid())
            return StoreError{StoreError::Kind::execFailed, m_db->errorMessage()};
        if (statement.step())
            version = statement.int64(0);
    }
    const std::optional<QString> storedRoot = metaValue(QStringLiteral("vaultRoot"));
    if (!version || *version != schemaVersion)
        resetTables();
    else if (storedRoot && *storedRoot != m_vaultRootPath)
        resetTables();

    for (const char* sql : kCreateStatements) {
        if (auto error = exec(sql))
            return error;
    }
    // FTS5 writes its pending terms to a new segment whenever they pass this
    // budget (1 MB by default) and merges segments as they pile up; a build
    // of 20,000 notes spent about 40% of its writing on those merges. The
    // budget bounds the memory one large transaction holds. The setting is
    // kept in the table's own config; failing to store it only costs speed.
    m_db->exec("INSERT INTO note_fts(note_fts, rank) VALUES('hashsize', "
               + QByteArray::number(kFullTextPendingBytes) + ")");
    if (auto error = exec("PRAGMA user_version=" + QByteArray::number(schemaVersion)))
        return error;
    writeMeta(QStringLiteral("vaultRoot"), m_vaultRootPath);

    if (metaValue(QStringLiteral("built")) == QStringLiteral("1")) {
        QMutexLocker readyLocker(&m_readyLock);
        m_readyFlag = true;
    } else {
        m_needsFullBuild = true;
    }
    return std::nullopt;
}

void VaultIndexStore::resetTables()
{
    for (const char* table : kDroppedTables)
        m_db->exec(QByteArray("DROP TABLE IF EXISTS ") + table);
    m_needsFullBuild = true;
}

std::optional<QString> VaultIndexStore::metaValue(const QString& key) const
{
    sqlite::Statement statement(m_db->handle(), "SELECT value FROM meta WHERE key = ?");
    if (!statement.isValid() || !statement.bind({key}) || !statement.step())
        return std::nullopt;
    return statement.text(0);
}

void VaultIndexStore::writeMeta(const QString& key, const QString& value)
{
    m_db->run("INSERT INTO meta(key, value) VALUES (?,?) ON CONFLICT(key) DO UPDATE SET value=excluded.value",
              {key, value});
}

QString VaultIndexStore::titleKey(const QString& text)
{
    return UnicodeText::lowercased(UnicodeText::trimmedWhitespaceAndNewlines(text));
}

bool VaultIndexStore::isReady() const
{
    QMutexLocker locker(&m_readyLock);
    return m_readyFlag;
}

bool VaultIndexStore::needsFullBuild() const
{
    QMutexLocker locker(&m_queue);
    return m_needsFullBuild;
}

std::int64_t VaultIndexStore::noteCount() const
{
    QMutexLocker locker(&m_queue);
    sqlite::Statement statement(m_db->handle(), "SELECT COUNT(*) FROM notes WHERE kind = 'note'");
    if (!statement.isValid() || !statement.step())
        return 0;
    return statement.int64(0);
}

bool VaultIndexStore::markBuilt()
{
    QMutexLocker locker(&m_queue);
    writeMeta(QStringLiteral("built"), QStringLiteral("1"));
    m_needsFullBuild = false;
    QMutexLocker readyLocker(&m_readyLock);
    m_readyFlag = true;
    return true;
}

} // namespace cindral
