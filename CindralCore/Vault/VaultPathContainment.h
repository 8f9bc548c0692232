#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace cindral {

// The one rule for whether a location lies inside a vault folder. Paths are
// absolute file-system paths. Comparisons work on whole path components after
// resolving the symbolic links of the part of a path that exists, so neither
// ".." nor a link inside the vault that points elsewhere can lead out of it.
namespace VaultPathContainment {

// The path's components after the root "/": "/a//b/" gives ["a", "b"].
QStringList components(const QString& path);

// Empty and "." segments removed; ".." goes to the real parent of the path
// before it when that path exists, otherwise drops the preceding component.
QString standardized(const QString& path);

// Every existing component resolved (symbolic links followed, also links whose
// target does not exist yet); a missing tail stays as written.
QString canonical(const QString& path);

// Whether `path` lies inside `root`; with `allowRoot` the root itself counts.
// Components are compared whole, case-sensitively, by canonical equivalence.
bool contains(const QString& path, const QString& root, bool allowRoot = false);

// The location of a (possibly percent-encoded) relative path under `root`, or
// nothing when it is empty, absolute, or does not lead strictly inside `root`.
std::optional<QString> containedURL(const QString& relativePath, const QString& root);

// A single file or folder name made from arbitrary text (its last path
// component, trimmed), or nothing when no usable name remains.
std::optional<QString> safeFilename(const QString& name);

// The "/"-separated path of `path` below `root`, derived from whole components
// of the two paths as written (no file-system access): "/V2/x.md" is not below
// "/V". Nothing when `path` is not below `root`; the empty text for the root
// itself when `allowRoot` holds. Not a safety check: use `contains` for that.
std::optional<QString> relativePath(const QString& path, const QString& root, bool allowRoot = false);

} // namespace VaultPathContainment

} // namespace cindral
