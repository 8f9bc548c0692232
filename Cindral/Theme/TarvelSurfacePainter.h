#pragma once

#include "Design/TarvelSurfaceStyle.h"

#include <QRectF>

class QGraphicsDropShadowEffect;
class QPainter;

namespace TarvelSurfacePainter {

// Fills the rounded rectangle in the role's colour and, when bordered,
// strokes it with a one-pixel line centred on the outline.
void paint(QPainter& painter, const QRectF& rect, const cindral::TarvelSurfaceStyle& style);

// A drop-shadow effect of the shadow's colour, blur and vertical offset.
QGraphicsDropShadowEffect* makeShadowEffect(const cindral::TarvelShadow& shadow);

} // namespace TarvelSurfacePainter
