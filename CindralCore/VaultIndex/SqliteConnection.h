#pragma once

// Internal to the vault index: a thin owner of one SQLite connection and of
// its statements. Values only ever reach SQL as bound parameters.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace cindral::sqlite {

// One statement parameter: text, 64-bit integer, double or NULL.
using Bind = std::variant<QString, std::int64_t, double, std::nullptr_t>;
using Binds = std::vector<Bind>;

// A prepared statement, finalized when it goes out of scope.
class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, const QByteArray& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;

    bool isValid() const { return m_stmt != nullptr; }
    // Binds to parameters 1, 2, 3, ... in order; false when a bind fails.
    bool bind(const Binds& values);
    // True when a row is available; false at the end or on an error.
    bool step();
    // True when the last step completed the statement (SQLITE_DONE).
    bool isDone() const { return m_done; }

    bool isNull(int column) const;
    std::int64_t int64(int column) const;
    double real(int column) const;
    QString text(int column) const;
    std::optional<QString> optionalText(int column) const;
    QByteArray bytes(int column) const;

private:
    sqlite3_stmt* m_stmt = nullptr;
    bool m_done = false;
};

// An open connection, closed when destroyed.
class Connection {
public:
    Connection() = default;
    explicit Connection(sqlite3* db) : m_db(db) {}
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return m_db; }
    QString errorMessage() const;

    // One-shot execution without parameters; the error message on failure.
    std::optional<QString> exec(const QByteArray& sql) const;
    // Prepares, binds, steps once; true only when the step reported completion.
    bool run(const QByteArray& sql, const Binds& values) const;
    // The same for a fixed statement text, prepared once and reused: index
    // writes run the same few statements thousands of times in a build.
    // Keyed by address: pass string literals only.
    bool runCached(const char* sql, const Binds& values);
    // The first column of the first row of a cached statement, when it
    // yields a row.
    std::optional<std::int64_t> int64Cached(const char* sql, const Binds& values);
    std::int64_t lastInsertRowId() const;
    // True when no transaction is open.
    bool isAutocommit() const;

private:
    sqlite3_stmt* cached(const char* sql);

    sqlite3* m_db = nullptr;
    std::unordered_map<const char*, sqlite3_stmt*> m_cache;
};

} // namespace cindral::sqlite
