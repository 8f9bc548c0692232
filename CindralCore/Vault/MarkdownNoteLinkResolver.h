#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <variant>

namespace cindral {

// Resolves the destination of a Markdown link [text](destination) written in
// a note to a file inside the vault, or says why it cannot. Only asks the file
// system whether paths exist; never opens a file.
namespace MarkdownNoteLinkResolver {

struct Target {
    QString path; // percent-decoded, without fragment or query
    std::optional<QString> fragment;
    bool operator==(const Target&) const = default;
};

struct Resolved {
    QString location; // standardised absolute path
    std::optional<QString> fragment;
    bool operator==(const Resolved&) const = default;
};
struct Missing {
    QString path;
    bool operator==(const Missing&) const = default;
};
struct OutsideVault {
    QString path;
    bool operator==(const OutsideVault&) const = default;
};
struct NotLocal {
    bool operator==(const NotLocal&) const = default;
};
using Resolution = std::variant<Resolved, Missing, OutsideVault, NotLocal>;

// Nothing when the path does not exist; otherwise whether it is a directory.
using ExistenceProbe = std::function<std::optional<bool>(const QString& path)>;
// The real file system.
std::optional<bool> fileSystemProbe(const QString& path);

std::optional<Target> parse(const QString& destination);
// `sourceFolder` is the folder of the linking note; one outside the vault is ignored.
Resolution resolve(const QString& destination, const std::optional<QString>& sourceFolder, const QString& vaultRoot,
                   const ExistenceProbe& probe = fileSystemProbe);

} // namespace MarkdownNoteLinkResolver

} // namespace cindral
