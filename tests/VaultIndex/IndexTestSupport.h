#pragma once

#include "VaultIndex/VaultIndexStore.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// Opens a store in a fresh temporary folder; the folder lives as long as the fixture.
class StoreFixture {
public:
    explicit StoreFixture(const QString& root = QStringLiteral("/vault"));
    cindral::VaultIndexStore& store() { return *m_store; }
    QString databasePath() const { return m_databasePath; }
    void reopen(const QString& root);

    // Writes a note with mtime/size derived from the text.
    bool put(const QString& path, const QString& text, double mtime = 1000);

private:
    QString m_dir;
    QString m_databasePath;
    std::unique_ptr<cindral::VaultIndexStore> m_store;
    std::shared_ptr<void> m_tempDir;
};

// Runs a statement on a separate connection and returns column 0 of every
// row as text (NULL as "<null>").
QStringList sqlColumn(const QString& databasePath, const QString& sql);
