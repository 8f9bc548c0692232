#include "Theme/TarvelPageViews.h"

#include "Theme/TarvelInkSetEnvironmentKey.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

QColor qcolor(const cindral::TarvelThemeColor& c)
{
    return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue), float(c.alpha));
}

} // namespace

TarvelPaperBackground::TarvelPaperBackground(QWidget* parent) : QWidget(parent) {}

void TarvelPaperBackground::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), qcolor(TarvelInkSetEnvironmentKey::inkSet(this).roles.app));
}

QColor tarvelPageSecondaryColor(const QWidget* widget)
{
    const cindral::InkSet set = TarvelInkSetEnvironmentKey::inkSet(widget);
    if (set.isPageTheme)
        return qcolor(set.roles.secondary);
    return widget->palette().color(QPalette::PlaceholderText);
}

TarvelPageTextField::TarvelPageTextField(const QString& title, double placeholderInset, QWidget* parent)
    : QLineEdit(parent), m_title(title), m_placeholderInset(placeholderInset)
{
    setAccessibleName(title);
    connect(this, &QLineEdit::textChanged, this, [this] { update(); });
    updatePlaceholder();
}

bool TarvelPageTextField::showsCustomPlaceholder() const
{
    return TarvelInkSetEnvironmentKey::inkSet(this).isPageTheme && text().isEmpty();
}

void TarvelPageTextField::updatePlaceholder()
{
    // On a page theme the platform placeholder is suppressed; paintEvent draws ours.
    setPlaceholderText(TarvelInkSetEnvironmentKey::inkSet(this).isPageTheme ? QString() : m_title);
}

void TarvelPageTextField::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        updatePlaceholder();
    QLineEdit::changeEvent(event);
}

void TarvelPageTextField::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (!showsCustomPlaceholder())
        return;
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    QPainter painter(this);
    painter.setPen(tarvelPageSecondaryColor(this));
    painter.drawText(area.adjusted(int(m_placeholderInset), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_title);
}
