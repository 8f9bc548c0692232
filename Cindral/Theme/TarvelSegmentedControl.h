#pragma once

#include "Design/InkSet.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QHBoxLayout;

// The application's segmented picker: one button per choice, the ones whose
// value equals the selection drawn as selected, in the colours of the ink set
// in force. The selection belongs to the caller (setSelection and the
// selectionChanged signal form the two-way binding).
class TarvelSegmentedControl : public QWidget {
    Q_OBJECT
public:
    enum class SelectionStyle { solid, soft, inspector };

    struct Segment {
        QVariant value;
        QString title;
        std::optional<QString> systemImage;
        bool showsTitle = true;
        std::optional<QString> accessibilityIdentifier;

        // Hash of the title, combined with the image name's when there is one.
        size_t id() const;
    };

    TarvelSegmentedControl(const QVariant& selection, const QList<Segment>& segments, bool equalWidths = false,
                           SelectionStyle selectionStyle = SelectionStyle::solid,
                           std::function<void(const QVariant&)> onSelection = {}, QWidget* parent = nullptr);

    QVariant selection() const { return m_selection; }
    // Shows a selection changed elsewhere; emits nothing.
    void setSelection(const QVariant& selection);
    const QList<Segment>& segments() const { return m_segments; }
    SelectionStyle selectionStyle() const { return m_style; }
    std::optional<QVariant> hoveredSegment() const { return m_hovered; }

    // The segment buttons in order, and how many dividers the look draws.
    QList<QAbstractButton*> segmentButtons() const { return m_buttons; }
    int dividerCount() const;
    bool isSelected(int index) const;
    // Colours of a segment as drawn now: foreground, fill, border (clear when none).
    struct SegmentColours {
        QColor foreground;
        QColor fill;
        QColor border;
    };
    SegmentColours coloursOf(int index) const;

signals:
    // The binding was written by a tap (after onSelection ran).
    void selectionChanged(const QVariant& selection);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tap(int index);
    cindral::InkSet inkSet() const;

    QVariant m_selection;
    QList<Segment> m_segments;
    bool m_equalWidths = false;
    SelectionStyle m_style = SelectionStyle::solid;
    std::function<void(const QVariant&)> m_onSelection;
    std::optional<QVariant> m_hovered;
    QList<QAbstractButton*> m_buttons;
};
