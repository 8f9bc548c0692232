#include "Theme/TarvelSegmentedControl.h"

#include "Theme/TarvelInkSetEnvironmentKey.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>

namespace {

QColor qcolor(const cindral::TarvelThemeColor& c, double opacity = 1)
{
    return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue), float(c.alpha * opacity));
}

// One segment: draws its own fill, border, symbol and title from the
// control's colours; hit area is its whole rectangle.
class SegmentButton : public QAbstractButton {
public:
    SegmentButton(TarvelSegmentedControl* control, int index) : QAbstractButton(control), m_control(control), m_index(index)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
    }

    QSize sizeHint() const override
    {
        const auto& segment = m_control->segments().at(m_index);
        const bool inspector = m_control->selectionStyle() == TarvelSegmentedControl::SelectionStyle::inspector;
        const QFontMetrics metrics(labelFont());
        int width = 0;
        if (segment.systemImage)
            width += 16;
        if (segment.showsTitle) {
            if (segment.systemImage)
                width += inspector ? 4 : 5;
            width += metrics.horizontalAdvance(segment.title);
        }
        int height = metrics.height();
        if (inspector) {
            width += m_equalWidthsPadding ? 0 : 16;
            height = std::max(height, 28);
        } else if (segment.showsTitle) {
            width += 22;
            height += 10;
        } else {
            width = std::max(width, 34);
            height = std::max(height, 28);
        }
        return {width, height};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

    void setEqualWidths(bool equal) { m_equalWidthsPadding = equal; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const auto& segment = m_control->segments().at(m_index);
        const auto colours = m_control->coloursOf(m_index);
        const bool inspector = m_control->selectionStyle() == TarvelSegmentedControl::SelectionStyle::inspector;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        const QRectF area = rect();
        if (inspector) {
            QPainterPath pill;
            pill.addRoundedRect(area.adjusted(0.5, 0.5, -0.5, -1.5), 5, 5);
            if (m_control->isSelected(m_index)) {
                painter.fillPath(pill.translated(0, 1), colours.border); // the pill's shadow
            }
            painter.fillPath(pill, colours.fill);
        } else {
            // The first and last fills take the track's rounded corners.
            QPainterPath track;
            track.addRoundedRect(QRectF(m_control->rect()), 6, 6);
            painter.setClipPath(track.translated(-QPointF(pos())));
            painter.fillRect(area, colours.fill);
            if (colours.border.alpha() > 0) {
                QPainterPath inner;
                inner.addRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
                painter.strokePath(inner, QPen(colours.border, 1));
            }
        }
        painter.setPen(colours.foreground);
        painter.setFont(labelFont());
        const QFontMetrics metrics(painter.font());
        const int spacing = inspector ? 4 : 5;
        int contentWidth = 0;
        if (segment.systemImage)
            contentWidth += 16;
        QString title;
        if (segment.showsTitle) {
            const int room = width() - (inspector ? (m_equalWidthsPadding ? 0 : 16) : 22) - contentWidth;
            title = metrics.elidedText(segment.title, Qt::ElideRight, std::max(room, 0));
            contentWidth += (segment.systemImage ? spacing : 0) + metrics.horizontalAdvance(title);
        }
        int x = (width() - contentWidth) / 2;
        if (segment.systemImage) {
            const QIcon icon = QIcon::fromTheme(*segment.systemImage);
            if (!icon.isNull())
                icon.paint(&painter, QRect(x, (height() - 16) / 2, 16, 16));
            x += 16 + spacing;
        }
        if (!title.isEmpty())
            painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, title);
    }

private:
    QFont labelFont() const
    {
        const auto& segment = m_control->segments().at(m_index);
        QFont font = m_control->font();
        if (m_control->selectionStyle() == TarvelSegmentedControl::SelectionStyle::inspector) {
            font.setPointSizeF(12);
            font.setWeight(m_control->isSelected(m_index) ? QFont::DemiBold : QFont::Normal);
        } else if (!segment.showsTitle) {
            font.setPointSizeF(15);
            font.setWeight(QFont::Medium);
        }
        return font;
    }

    TarvelSegmentedControl* m_control;
    int m_index;
    bool m_equalWidthsPadding = false;
};

} // namespace

size_t TarvelSegmentedControl::Segment::id() const
{
    size_t hash = qHash(title);
    if (systemImage)
        hash ^= qHash(*systemImage);
    return hash;
}

TarvelSegmentedControl::TarvelSegmentedControl(const QVariant& selection, const QList<Segment>& segments,
                                               bool equalWidths, SelectionStyle selectionStyle,
                                               std::function<void(const QVariant&)> onSelection, QWidget* parent)
    : QWidget(parent), m_selection(selection), m_segments(segments), m_equalWidths(equalWidths),
      m_style(selectionStyle), m_onSelection(std::move(onSelection))
{
    auto* layout = new QHBoxLayout(this);
    const bool inspector = m_style == SelectionStyle::inspector;
    layout->setContentsMargins(inspector ? 2 : 0, inspector ? 2 : 0, inspector ? 2 : 0, inspector ? 2 : 0);
    // Standard looks leave a one-pixel gap for each divider.
    layout->setSpacing(inspector ? 3 : 1);
    for (int i = 0; i < m_segments.size(); ++i) {
        auto* button = new SegmentButton(this, i);
        button->setEqualWidths(m_equalWidths);
        button->setToolTip(m_segments[i].title);
        button->setAccessibleName(m_segments[i].title);
        button->setObjectName(m_segments[i].accessibilityIdentifier.value_or(QString()));
        button->setSizePolicy(m_equalWidths ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
        button->installEventFilter(this);
        connect(button, &QAbstractButton::clicked, this, [this, i] { tap(i); });
        layout->addWidget(button, m_equalWidths ? 1 : 0);
        m_buttons.append(button);
    }
    if (!m_equalWidths)
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TarvelSegmentedControl::setSelection(const QVariant& selection)
{
    m_selection = selection;
    update();
    for (QAbstractButton* button : m_buttons)
        button->update();
}

int TarvelSegmentedControl::dividerCount() const
{
    return m_style == SelectionStyle::inspector ? 0 : std::max<int>(int(m_segments.size()) - 1, 0);
}

bool TarvelSegmentedControl::isSelected(int index) const
{
    return index >= 0 && index < m_segments.size() && m_segments[index].value == m_selection;
}

cindral::InkSet TarvelSegmentedControl::inkSet() const
{
    return TarvelInkSetEnvironmentKey::inkSet(this);
}

TarvelSegmentedControl::SegmentColours TarvelSegmentedControl::coloursOf(int index) const
{
    const cindral::TarvelThemeColors roles = inkSet().roles;
    const bool selected = isSelected(index);
    const QColor clear(0, 0, 0, 0);
    switch (m_style) {
    case SelectionStyle::solid:
        return selected ? SegmentColours{qcolor(roles.onAccent), qcolor(roles.accent), clear}
                        : SegmentColours{qcolor(roles.secondary), clear, clear};
    case SelectionStyle::soft:
        return selected ? SegmentColours{qcolor(roles.accent), qcolor(roles.accentSoft), qcolor(roles.accent, 0.38)}
                        : SegmentColours{qcolor(roles.secondary), clear, clear};
    case SelectionStyle::inspector: {
        if (selected)
            return {qcolor(roles.label), qcolor(roles.paper), qcolor(roles.label, 0.1)};
        const bool hovered = m_hovered && *m_hovered == m_segments[index].value;
        return {qcolor(roles.secondary), hovered ? qcolor(roles.inactiveSelection) : clear, clear};
    }
    }
    return {};
}

void TarvelSegmentedControl::tap(int index)
{
    const QVariant value = m_segments.at(index).value;
    // The callback runs first, so it still sees the previous selection.
    if (m_onSelection)
        m_onSelection(value);
    m_selection = value;
    emit selectionChanged(value);
    for (QAbstractButton* button : m_buttons)
        button->update();
}

bool TarvelSegmentedControl::eventFilter(QObject* watched, QEvent* event)
{
    if (m_style == SelectionStyle::inspector) {
        const int index = m_buttons.indexOf(static_cast<QAbstractButton*>(watched));
        if (index >= 0 && event->type() == QEvent::Enter) {
            m_hovered = m_segments[index].value;
            for (QAbstractButton* button : m_buttons)
                button->update();
        } else if (index >= 0 && event->type() == QEvent::Leave) {
            m_hovered.reset();
            for (QAbstractButton* button : m_buttons)
                button->update();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TarvelSegmentedControl::changeEvent(QEvent* event)
{
    // A new ink set arrives with a palette change from the environment.
    if (event->type() == QEvent::PaletteChange) {
        for (QAbstractButton* button : m_buttons)
            button->update();
    }
    QWidget::changeEvent(event);
}

void TarvelSegmentedControl::paintEvent(QPaintEvent*)
{
    const cindral::TarvelThemeColors roles = inkSet().roles;
    const bool inspector = m_style == SelectionStyle::inspector;
    const double radius = inspector ? 7 : 6;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath track;
    track.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.fillPath(track, qcolor(roles.surface));
    painter.strokePath(track, QPen(qcolor(roles.line), 1));
    if (inspector)
        return;
    // Dividers, 16 high, in the gaps between segments.
    for (int i = 1; i < m_buttons.size(); ++i) {
        const QRect left = m_buttons[i - 1]->geometry();
        const int x = left.right() + 1;
        painter.fillRect(QRect(x, (height() - 16) / 2, 1, 16), qcolor(roles.line));
    }
}
