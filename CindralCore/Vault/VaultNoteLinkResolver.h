#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace cindral {

// Chooses the note of a vault that a wiki-link target means, among the
// candidates the caller knows. Holds no state and reads no files.
namespace VaultNoteLinkResolver {

struct Candidate {
    QString relativePath; // with its extension: "Folder/Note.md"
    QString title;
    QStringList aliases;
    bool operator==(const Candidate&) const = default;
};

// In order of precedence.
enum class MatchKind { Path, Filename, Alias, Title };
QString toString(MatchKind kind);
std::optional<MatchKind> matchKindFromString(const QString& text);

struct Resolution {
    QString relativePath;
    MatchKind matchKind = MatchKind::Path;
    bool operator==(const Resolution&) const = default;
};

struct OutgoingLink {
    QString target;
    std::optional<Resolution> resolution;
    bool operator==(const OutgoingLink&) const = default;
};

// `from` is the vault-relative path of the linking note; it only steers the
// choice between several matches of one stage.
std::optional<Resolution> resolve(const QString& target, const std::optional<QString>& from,
                                  const QList<Candidate>& candidates);
// One entry per distinct linked note name, resolved or not.
QList<OutgoingLink> outgoingLinks(const QString& text, const std::optional<QString>& from,
                                  const QList<Candidate>& candidates);

} // namespace VaultNoteLinkResolver

} // namespace cindral
