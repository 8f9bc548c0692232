#pragma once

#include <QString>

#include <optional>

namespace cindral {

// Source-code and plain-text formats that open in the source viewer, with
// the language identifier the viewer is given. Extensions without the dot.
namespace VaultSourceText {

std::optional<QString> language(const QString& extension);
bool isSourceText(const QString& extension);
bool isHTML(const QString& extension);

} // namespace VaultSourceText

} // namespace cindral
