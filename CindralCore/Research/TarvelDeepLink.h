#pragma once

#include <QString>

#include <optional>

namespace cindral {

// Links into the application through the "tarvel" URL scheme.
namespace TarvelDeepLink {

// "tarvel://manuscript?note=<path>", the path percent-encoded so that reading
// the "note" query item back gives it unchanged.
std::optional<QString> manuscript(const QString& relativePath);

} // namespace TarvelDeepLink

} // namespace cindral
