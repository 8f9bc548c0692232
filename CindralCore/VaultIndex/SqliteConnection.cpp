#include "VaultIndex/SqliteConnection.h"

#include <sqlite3.h>

namespace cindral::sqlite {

namespace {

bool bindAll(sqlite3_stmt* stmt, const Binds& values)
{
    int index = 1;
    for (const Bind& value : values) {
        int rc = SQLITE_OK;
        if (const auto* text = std::get_if<QString>(&value)) {
            const QByteArray utf8 = text->toUtf8();
            rc = sqlite3_bind_text64(stmt, index, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
        } else if (const auto* integer = std::get_if<std::int64_t>(&value)) {
            rc = sqlite3_bind_int64(stmt, index, sqlite3_int64(*integer));
        } else if (const auto* real = std::get_if<double>(&value)) {
            rc = sqlite3_bind_double(stmt, index, *real);
        } else {
            rc = sqlite3_bind_null(stmt, index);
        }
        if (rc != SQLITE_OK)
            return false;
        ++index;
    }
    return true;
}

} // namespace

Statement::Statement(sqlite3* db, const QByteArray& sql)
{
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &m_stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

Statement::Statement(Statement&& other) noexcept
    : m_stmt(other.m_stmt), m_done(other.m_done)
{
    other.m_stmt = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        m_stmt = other.m_stmt;
        m_done = other.m_done;
        other.m_stmt = nullptr;
    }
    return *this;
}

bool Statement::bind(const Binds& values)
{
    return m_stmt && bindAll(m_stmt, values);
}

bool Statement::step()
{
    if (!m_stmt)
        return false;
    const int rc = sqlite3_step(m_stmt);
    m_done = rc == SQLITE_DONE;
    return rc == SQLITE_ROW;
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

std::int64_t Statement::int64(int column) const
{
    return std::int64_t(sqlite3_column_int64(m_stmt, column));
}

double Statement::real(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

QByteArray Statement::bytes(int column) const
{
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    const int size = sqlite3_column_bytes(m_stmt, column);
    return data ? QByteArray(data, size) : QByteArray();
}

QString Statement::text(int column) const
{
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    const int size = sqlite3_column_bytes(m_stmt, column);
    return data ? QString::fromUtf8(data, size) : QString();
}

std::optional<QString> Statement::optionalText(int column) const
{
    if (isNull(column))
        return std::nullopt;
    return text(column);
}

Connection::~Connection()
{
    for (const auto& [sql, stmt] : m_cache)
        sqlite3_finalize(stmt);
    sqlite3_close_v2(m_db);
}

QString Connection::errorMessage() const
{
    if (!m_db)
        return QStringLiteral("unknown");
    const char* message = sqlite3_errmsg(m_db);
    return message ? QString::fromUtf8(message) : QStringLiteral("unknown");
}

std::optional<QString> Connection::exec(const QByteArray& sql) const
{
    char* error = nullptr;
    const int rc = sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, &error);
    if (rc == SQLITE_OK) {
        sqlite3_free(error);
        return std::nullopt;
    }
    QString message = error ? QString::fromUtf8(error) : QStringLiteral("unknown");
    sqlite3_free(error);
    return message;
}

bool Connection::run(const QByteArray& sql, const Binds& values) const
{
    Statement statement(m_db, sql);
    if (!statement.isValid() || !statement.bind(values))
        return false;
    statement.step();
    return statement.isDone();
}

sqlite3_stmt* Connection::cached(const char* sql)
{
    sqlite3_stmt*& stmt = m_cache[sql];
    if (!stmt && sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        m_cache.erase(sql);
        return nullptr;
    }
    return stmt;
}

bool Connection::runCached(const char* sql, const Binds& values)
{
    sqlite3_stmt* stmt = cached(sql);
    if (!stmt)
        return false;
    const bool done = bindAll(stmt, values) && sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return done;
}

std::optional<std::int64_t> Connection::int64Cached(const char* sql, const Binds& values)
{
    sqlite3_stmt* stmt = cached(sql);
    if (!stmt)
        return std::nullopt;
    std::optional<std::int64_t> value;
    if (bindAll(stmt, values) && sqlite3_step(stmt) == SQLITE_ROW)
        value = std::int64_t(sqlite3_column_int64(stmt, 0));
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return value;
}

bool Connection::isAutocommit() const
{
    return sqlite3_get_autocommit(m_db) != 0;
}

std::int64_t Connection::lastInsertRowId() const
{
    return std::int64_t(sqlite3_last_insert_rowid(m_db));
}

} // namespace cindral::sqlite
