#pragma once

#include "Design/TarvelEditorFont.h"

#include <QFont>
#include <QStringList>

#include <optional>

namespace TarvelEditorFonts {

// The first installed font of the list at that size, else the fallback, else
// the regular system font.
QFont firstAvailableFont(const QStringList& names, double size, const std::optional<QFont>& fallback);
// The native font of a choice, falling back to the regular (monospaced for
// the mono choices) system font.
QFont nativeFont(cindral::TarvelEditorFont font, double size);
// Whether a font family of that name is installed.
bool isInstalled(const QString& name);

} // namespace TarvelEditorFonts
