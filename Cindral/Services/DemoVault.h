#pragma once

#include <QDateTime>
#include <QString>

#include <expected>

// The sample vault a new user can start from: a long weekend in Lisbon with a
// hub note, links (one to a missing note), tags, checklists, today's daily
// note, an inbox and a meeting note.
namespace DemoVault {

// Creates "Tarvel/Demo Vault" inside `applicationSupportFolder` and writes
// every note that is missing, never touching one that exists. Returns the
// vault's folder, or the first file-system error.
std::expected<QString, QString> createFolder(const QString& applicationSupportFolder,
                                             const QDateTime& now = QDateTime::currentDateTime());

// The same notes written into `root` itself (created when missing).
std::expected<QString, QString> writeNotes(const QString& root, const QDateTime& now = QDateTime::currentDateTime());

} // namespace DemoVault
