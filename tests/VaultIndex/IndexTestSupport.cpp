#include "IndexTestSupport.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <stdexcept>

StoreFixture::StoreFixture(const QString& root)
{
    auto dir = std::make_shared<QTemporaryDir>();
    m_dir = dir->path();
    m_tempDir = dir;
    m_databasePath = m_dir + QStringLiteral("/db/index.sqlite");
    reopen(root);
}

void StoreFixture::reopen(const QString& root)
{
    m_store.reset();
    auto opened = cindral::VaultIndexStore::open(m_databasePath, root);
    if (!opened)
        throw std::runtime_error(opened.error().message.toStdString());
    m_store = std::move(*opened);
}

bool StoreFixture::put(const QString& path, const QString& text, double mtime)
{
    const QString name = path.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0);
    const auto kind = path.endsWith(QLatin1String(".canvas")) ? cindral::VaultIndexEntryKind::canvas
                                                               : cindral::VaultIndexEntryKind::note;
    return m_store->upsertNote(path, name, mtime, text.toUtf8().size(), text, kind,
                               cindral::VaultIndexContentStatus::indexed);
}

QStringList sqlColumn(const QString& databasePath, const QString& sql)
{
    sqlite3* db = nullptr;
    QStringList values;
    if (sqlite3_open_v2(databasePath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                values.append(text ? QString::fromUtf8(text) : QStringLiteral("<null>"));
            }
        } else {
            values.append(QStringLiteral("<error> ") + QString::fromUtf8(sqlite3_errmsg(db)));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return values;
}
