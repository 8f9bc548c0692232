#include "Theme/TarvelSurfacePainter.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>

namespace {

QColor qcolor(const cindral::TarvelThemeColor& c)
{
    return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue), float(c.alpha));
}

} // namespace

namespace TarvelSurfacePainter {

void paint(QPainter& painter, const QRectF& rect, const cindral::TarvelSurfaceStyle& style)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath path;
    path.addRoundedRect(rect, style.radius, style.radius);
    painter.fillPath(path, qcolor(style.fillColor()));
    if (style.bordered) {
        QPen pen(qcolor(style.borderColor()), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setMiterLimit(10);
        painter.strokePath(path, pen);
    }
    painter.restore();
}

QGraphicsDropShadowEffect* makeShadowEffect(const cindral::TarvelShadow& shadow)
{
    auto* effect = new QGraphicsDropShadowEffect;
    effect->setColor(qcolor(shadow.color));
    effect->setBlurRadius(shadow.radius);
    effect->setOffset(0, shadow.y);
    return effect;
}

} // namespace TarvelSurfacePainter
