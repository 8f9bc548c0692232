#pragma once

#include <QColor>
#include <QLineEdit>
#include <QWidget>

// Fills itself with the ink set's app colour.
class TarvelPaperBackground : public QWidget {
    Q_OBJECT
public:
    explicit TarvelPaperBackground(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The secondary text colour for a widget: the page ink set's secondary role on
// a page theme, else the palette's own placeholder (secondary) colour.
QColor tarvelPageSecondaryColor(const QWidget* widget);

// A text field whose placeholder, on a page theme, is drawn in the ink set's
// secondary colour (the platform's placeholder colour would not follow the paper).
class TarvelPageTextField : public QLineEdit {
    Q_OBJECT
public:
    TarvelPageTextField(const QString& title, double placeholderInset, QWidget* parent = nullptr);

    QString title() const { return m_title; }
    // Whether the custom placeholder is drawn now.
    bool showsCustomPlaceholder() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updatePlaceholder();

    QString m_title;
    double m_placeholderInset = 0;
};
