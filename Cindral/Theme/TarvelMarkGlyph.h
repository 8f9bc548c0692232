#pragma once

#include "Design/InkSet.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <array>
#include <functional>

class QVariantAnimation;
class QTimer;

// The brand mark's outline: one closed curve of four cubic segments, scaled
// into any rectangle (width and height independently).
namespace TarvelMarkShape {
QPainterPath path(const QRectF& rect);
}

// Where the four tiles and the centre piece of the mark stand, for a mark of
// the given side, between scattered (progress 0) and settled (progress 1).
struct TarvelMarkLayout {
    struct Tile {
        QPointF shift;     // from the mark's centre
        double angle = 0;  // degrees, clockwise on screen
    };
    std::array<Tile, 4> tiles;
    double tileSide = 0;
    double centreOpacity = 0;
    double centreScaleY = 0;

    // scatteredSpread and settledSpread are fractions of the side (0.34 and
    // 0.205 for the mark; 0.33 and 0.205 for the loading glyph).
    static TarvelMarkLayout at(double size, double progress, double tileFraction = 0.43,
                               double scatteredSpread = 0.34, double settledSpread = 0.205);
};

// Paints the tiles (and optionally the centre piece) of the mark in the ink
// set's colours into a size x size square at the origin.
void paintTarvelMark(QPainter& painter, double size, const TarvelMarkLayout& layout, const cindral::InkSet& inkSet,
                     bool withCentre);

// The brand mark: settles from a scattered arrangement when first shown,
// then breathes (a 2.5 % scale pulse, 3.8 s each way) while the application
// is active and motion is not reduced. Clickable when given an action.
class TarvelMarkGlyph : public QWidget {
    Q_OBJECT
public:
    TarvelMarkGlyph(std::function<void()> onActivate, double size, double settleDelay, QWidget* parent = nullptr);

    void setReduceMotion(bool reduceMotion);
    bool reduceMotion() const { return m_reduceMotion; }
    bool isSettled() const { return m_settleProgress >= 1; }
    bool isBreathing() const;
    double settleProgress() const { return m_settleProgress; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void startSettle();
    void updateBreathing();

    std::function<void()> m_onActivate;
    double m_size;
    double m_settleDelay;
    bool m_reduceMotion = false;
    bool m_isAppActive = true;
    bool m_settleStarted = false;
    double m_settleProgress = 0;
    double m_breathPhase = 0;
    QVariantAnimation* m_settle = nullptr;
    QVariantAnimation* m_breath = nullptr;
    QTimer* m_breathDelay = nullptr;
};

// A busy indicator: the four tiles swing between scattered and gathered
// (1.15 s each way) while the mark turns once every 4.6 s.
class TarvelLoadingGlyph : public QWidget {
    Q_OBJECT
public:
    explicit TarvelLoadingGlyph(double size, QWidget* parent = nullptr);
    void setReduceMotion(bool reduceMotion);
    bool isAnimating() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    double m_size;
    bool m_reduceMotion = false;
    bool m_started = false;
    double m_gathered = 0;
    double m_turn = 0;
    QVariantAnimation* m_gather = nullptr;
    QVariantAnimation* m_spin = nullptr;
};

// A round medallion: disc, two rings and the outline; pops in once when asked.
class TarvelSeal : public QWidget {
    Q_OBJECT
public:
    TarvelSeal(double size, bool settlesOnAppear, QWidget* parent = nullptr);
    void setReduceMotion(bool reduceMotion) { m_reduceMotion = reduceMotion; }
    // Scale and opacity as drawn now.
    double scale() const;
    double opacity() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    double m_size;
    bool m_settlesOnAppear;
    bool m_reduceMotion = false;
    bool m_started = false;
    double m_progress = 0;
};
