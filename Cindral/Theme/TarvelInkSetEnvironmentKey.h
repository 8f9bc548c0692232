#pragma once

#include "Design/InkSet.h"

#include <QMetaType>

class QWidget;

// The ink set in force for a widget and its descendants, the widget tree's
// counterpart of a view environment value.
namespace TarvelInkSetEnvironmentKey {

// Installs the ink set on the widget; descendants read it unless they have their own.
void setInkSet(QWidget* widget, const cindral::InkSet& inkSet);
// The ink set of the nearest widget up the parent chain that has one, else defaultValue().
cindral::InkSet inkSet(const QWidget* widget);
// The light system ink, resolved once at first use with the contrast setting of that moment.
const cindral::InkSet& defaultValue();

} // namespace TarvelInkSetEnvironmentKey

Q_DECLARE_METATYPE(cindral::InkSet)
