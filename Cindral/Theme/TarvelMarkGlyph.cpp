#include "Theme/TarvelMarkGlyph.h"

#include "Theme/TarvelInkSetEnvironmentKey.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>

#include <cmath>

namespace {

QColor qcolor(const cindral::TarvelThemeColor& c, double opacity = 1)
{
    return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue), float(c.alpha * opacity));
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }

// Stand-ins for the springs: an ease-out of about the spring's response.
QVariantAnimation* progressAnimation(QObject* parent, int durationMs, QEasingCurve curve,
                                     std::function<void(double)> apply)
{
    auto* animation = new QVariantAnimation(parent);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(durationMs);
    animation->setEasingCurve(curve);
    QObject::connect(animation, &QVariantAnimation::valueChanged, parent,
                     [apply = std::move(apply)](const QVariant& value) { apply(value.toDouble()); });
    return animation;
}

} // namespace

namespace TarvelMarkShape {

QPainterPath path(const QRectF& r)
{
    auto p = [&](double x, double y) { return QPointF(r.x() + x * r.width(), r.y() + y * r.height()); };
    QPainterPath path;
    path.moveTo(p(0.18, 0.30));
    path.cubicTo(p(0.34, 0.04), p(0.64, 0.04), p(0.75, 0.12));
    path.cubicTo(p(0.94, 0.32), p(0.92, 0.58), p(0.88, 0.70));
    path.cubicTo(p(0.72, 0.98), p(0.42, 0.96), p(0.30, 0.88));
    path.cubicTo(p(0.08, 0.70), p(0.08, 0.44), p(0.18, 0.30));
    path.closeSubpath();
    return path;
}

} // namespace TarvelMarkShape

TarvelMarkLayout TarvelMarkLayout::at(double size, double progress, double tileFraction, double scatteredSpread,
                                      double settledSpread)
{
    const double d = lerp(scatteredSpread, settledSpread, progress) * size;
    const double scattered[4] = {-22, 20, 16, -18};
    const double settled[4] = {-12, 10, 7, -9};
    const QPointF signs[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    TarvelMarkLayout layout;
    for (int i = 0; i < 4; ++i)
        layout.tiles[i] = {signs[i] * d, lerp(scattered[i], settled[i], progress)};
    layout.tileSide = tileFraction * size;
    layout.centreOpacity = progress;
    layout.centreScaleY = lerp(0.2, 1, progress);
    return layout;
}

void paintTarvelMark(QPainter& painter, double size, const TarvelMarkLayout& layout, const cindral::InkSet& inkSet,
                     bool withCentre)
{
    const auto& roles = inkSet.roles;
    const QColor colours[4] = {qcolor(roles.label), qcolor(roles.accent), qcolor(roles.secondary),
                               qcolor(roles.accent, 0.72)};
    const QPointF centre(size / 2, size / 2);
    const double t = layout.tileSide;
    const QPainterPath tile = TarvelMarkShape::path(QRectF(-t / 2, -t / 2, t, t));
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (int i = 0; i < 4; ++i) {
        painter.save();
        painter.translate(centre);
        painter.rotate(layout.tiles[i].angle);
        painter.translate(layout.tiles[i].shift);
        painter.fillPath(tile, colours[i]);
        painter.restore();
    }
    if (withCentre && layout.centreOpacity > 0) {
        painter.save();
        painter.translate(centre);
        painter.scale(1, layout.centreScaleY);
        painter.setOpacity(layout.centreOpacity);
        const double w = 0.12 * size;
        const double h = 0.26 * size;
        painter.fillPath(TarvelMarkShape::path(QRectF(-w / 2, -h / 2, w, h)), qcolor(roles.accent));
        painter.restore();
    }
}

TarvelMarkGlyph::TarvelMarkGlyph(std::function<void()> onActivate, double size, double settleDelay, QWidget* parent)
    : QWidget(parent), m_onActivate(std::move(onActivate)), m_size(size), m_settleDelay(settleDelay)
{
    setFixedSize(sizeHint());
    setToolTip(tr("About Tarvel"));
    setAccessibleName(tr("Tarvel"));
    setAccessibleDescription(m_onActivate ? tr("Opens About Tarvel") : QString());
    if (m_onActivate)
        setCursor(Qt::PointingHandCursor);
    m_isAppActive = !qGuiApp || QGuiApplication::applicationState() == Qt::ApplicationActive;
    if (qGuiApp) {
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            m_isAppActive = state == Qt::ApplicationActive;
            updateBreathing();
        });
    }
    m_settle = progressAnimation(this, 520, QEasingCurve::OutCubic, [this](double value) {
        m_settleProgress = value;
        update();
    });
    // One breath is 3.8 s out and 3.8 s back, eased at both ends.
    m_breath = new QVariantAnimation(this);
    m_breath->setStartValue(0.0);
    m_breath->setEndValue(2.0);
    m_breath->setDuration(7600);
    m_breath->setLoopCount(-1);
    connect(m_breath, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_breathPhase = value.toDouble();
        update();
    });
    m_breathDelay = new QTimer(this);
    m_breathDelay->setSingleShot(true);
    connect(m_breathDelay, &QTimer::timeout, m_breath, [this] { m_breath->start(); });
}

QSize TarvelMarkGlyph::sizeHint() const
{
    const int side = int(std::ceil(m_size));
    return {side, side};
}

void TarvelMarkGlyph::setReduceMotion(bool reduceMotion)
{
    m_reduceMotion = reduceMotion;
    updateBreathing();
}

bool TarvelMarkGlyph::isBreathing() const
{
    return m_isAppActive && !m_reduceMotion && (m_breathDelay->isActive() || m_breath->state() == QAbstractAnimation::Running);
}

void TarvelMarkGlyph::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_settleStarted) {
        m_settleStarted = true;
        startSettle();
        updateBreathing();
    }
}

void TarvelMarkGlyph::startSettle()
{
    if (m_reduceMotion) {
        m_settleProgress = 1;
        update();
        return;
    }
    QTimer::singleShot(int(m_settleDelay * 1000), m_settle, [this] { m_settle->start(); });
}

void TarvelMarkGlyph::updateBreathing()
{
    const bool wanted = m_isAppActive && !m_reduceMotion && m_settleStarted;
    m_breath->stop();
    m_breathDelay->stop();
    m_breathPhase = 0;
    // Every restart waits the start delay again.
    if (wanted)
        m_breathDelay->start(int((m_settleDelay + 0.5) * 1000));
    update();
}

void TarvelMarkGlyph::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const double scale = 1 + 0.025 * (1 - std::cos(M_PI * m_breathPhase)) / 2;
    painter.translate(m_size / 2, m_size / 2);
    painter.scale(scale, scale);
    painter.translate(-m_size / 2, -m_size / 2);
    paintTarvelMark(painter, m_size, TarvelMarkLayout::at(m_size, m_settleProgress),
                    TarvelInkSetEnvironmentKey::inkSet(this), true);
}

void TarvelMarkGlyph::mouseReleaseEvent(QMouseEvent* event)
{
    QPainterPath hitArea;
    hitArea.addRoundedRect(QRectF(0, 0, m_size, m_size), 0.22 * m_size, 0.22 * m_size);
    if (m_onActivate && event->button() == Qt::LeftButton && hitArea.contains(event->position()))
        m_onActivate();
    QWidget::mouseReleaseEvent(event);
}

TarvelLoadingGlyph::TarvelLoadingGlyph(double size, QWidget* parent) : QWidget(parent), m_size(size)
{
    setFixedSize(sizeHint());
    setAccessibleName(tr("Working"));
    m_gather = progressAnimation(this, 1150, QEasingCurve::InOutQuad, [this](double value) {
        m_gathered = value;
        update();
    });
    m_gather->setLoopCount(-1);
    // Swing in and back out: the gather runs forward, then backward, and so on.
    connect(m_gather, &QAbstractAnimation::currentLoopChanged, this, [this] {
        m_gather->setDirection(m_gather->direction() == QAbstractAnimation::Forward ? QAbstractAnimation::Backward
                                                                                    : QAbstractAnimation::Forward);
    });
    m_spin = progressAnimation(this, 4600, QEasingCurve::Linear, [this](double value) {
        m_turn = value;
        update();
    });
    m_spin->setLoopCount(-1);
}

QSize TarvelLoadingGlyph::sizeHint() const
{
    const int side = int(std::ceil(m_size));
    return {side, side};
}

void TarvelLoadingGlyph::setReduceMotion(bool reduceMotion)
{
    m_reduceMotion = reduceMotion;
    if (reduceMotion) {
        m_gather->stop();
        m_spin->stop();
        m_gathered = 1;
        m_turn = 0;
        update();
    }
}

bool TarvelLoadingGlyph::isAnimating() const
{
    return m_spin->state() == QAbstractAnimation::Running;
}

void TarvelLoadingGlyph::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    if (m_reduceMotion) {
        m_gathered = 1;
        return;
    }
    m_gather->start();
    m_spin->start();
}

void TarvelLoadingGlyph::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.translate(m_size / 2, m_size / 2);
    painter.rotate(360 * m_turn);
    painter.translate(-m_size / 2, -m_size / 2);
    paintTarvelMark(painter, m_size, TarvelMarkLayout::at(m_size, m_gathered, 0.44, 0.33, 0.205),
                    TarvelInkSetEnvironmentKey::inkSet(this), false);
}

TarvelSeal::TarvelSeal(double size, bool settlesOnAppear, QWidget* parent)
    : QWidget(parent), m_size(size), m_settlesOnAppear(settlesOnAppear)
{
    setFixedSize(sizeHint());
}

QSize TarvelSeal::sizeHint() const
{
    const int side = int(std::ceil(m_size));
    return {side, side};
}

double TarvelSeal::scale() const { return m_settlesOnAppear ? lerp(0.82, 1, m_progress) : 1; }
double TarvelSeal::opacity() const { return m_settlesOnAppear ? lerp(0.72, 1, m_progress) : 1; }

void TarvelSeal::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_started || !m_settlesOnAppear)
        return;
    m_started = true;
    if (m_reduceMotion) {
        m_progress = 1;
        update();
        return;
    }
    progressAnimation(this, 240, QEasingCurve::OutCubic, [this](double value) {
        m_progress = value;
        update();
    })->start(QAbstractAnimation::DeleteWhenStopped);
}

void TarvelSeal::paintEvent(QPaintEvent*)
{
    const auto roles = TarvelInkSetEnvironmentKey::inkSet(this).roles;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setOpacity(opacity());
    painter.translate(m_size / 2, m_size / 2);
    painter.scale(scale(), scale());
    painter.translate(-m_size / 2, -m_size / 2);
    const QRectF frame(0, 0, m_size, m_size);
    painter.setPen(Qt::NoPen);
    painter.setBrush(qcolor(roles.accentSoft));
    painter.drawEllipse(frame);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(qcolor(roles.accent, 0.6), 1));
    painter.drawEllipse(frame.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setPen(QPen(qcolor(roles.accent, 0.22), 1));
    painter.drawEllipse(frame.adjusted(2.5, 2.5, -2.5, -2.5));
    const double w = 0.42 * m_size;
    const double h = 0.46 * m_size;
    const QPainterPath mark = TarvelMarkShape::path(QRectF((m_size - w) / 2, (m_size - h) / 2, w, h));
    painter.fillPath(mark, qcolor(roles.accent));
    // The inner shadow: black along the top inner edge, clipped to the mark.
    painter.save();
    painter.setClipPath(mark);
    QPainterPath outside;
    outside.addRect(frame.adjusted(-2, -2, 2, 2));
    outside = outside.subtracted(mark.translated(0, 0.6));
    painter.fillPath(outside, QColor(0, 0, 0, int(0.35 * 255)));
    painter.restore();
}
