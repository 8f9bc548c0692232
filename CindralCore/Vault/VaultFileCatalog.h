#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace cindral {

// Which documents other than notes a vault holds, and which files a note
// refers to, straight from the file system. Reads listings and sizes only.
namespace VaultFileCatalog {

enum class Kind { markdown, pdf, word, canvas, other, attachment };
QString toString(Kind kind);
std::optional<Kind> kindFromString(const QString& raw);

struct File {
    QString relativePath;
    QString name;
    Kind kind = Kind::other;
    qint64 byteLength = 0;

    QJsonObject toJson() const;
    static std::optional<File> fromJson(const QJsonObject& object);
    bool operator==(const File&) const = default;
};

std::optional<Kind> kind(const QString& extension);
// Non-note files and document packages, sorted by path; at most `cap`
// entries of the walk are examined.
QList<File> documents(const QString& vaultRoot, int cap);
// The existing files inside the vault that a note's text refers to, in order
// of first reference, each once.
QList<File> attachments(const QString& markdown, const QString& noteRelativePath, const QString& vaultRoot);

} // namespace VaultFileCatalog

} // namespace cindral
