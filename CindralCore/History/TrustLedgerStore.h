#pragma once

#include "History/TrustLedger.h"

#include <QList>
#include <QString>

#include <expected>

namespace cindral {

// Trust-ledger entries as JSON Lines, one file a month ("%04d-%02d.jsonl" in
// UTC). A ledger only grows: nothing here deletes, rotates or rewrites a line.
// Appends from every store of the process pass one lock.
class TrustLedgerStore {
public:
    explicit TrustLedgerStore(QString directory);

    const QString& directory() const { return m_directory; }

    // Appends one line; the error text says what failed.
    std::expected<void, QString> append(const TrustLedger::Entry& entry) const;
    // Every readable entry, oldest month first, each file in line order.
    // Unreadable files and lines that do not decode are skipped.
    QList<TrustLedger::Entry> entries() const;
    // The month file an entry with this timestamp goes to.
    QString fileURL(const QDateTime& date) const;

private:
    QString m_directory;
};

} // namespace cindral
