#pragma once

#include <QString>

class QWidget;

// The About panel of the application menu.
namespace AboutPanel {

// What the panel shows, built anew each time it opens.
struct Options {
    QString applicationName;
    QString applicationVersion;
    QString version;
    QString credits;
};

// The two paragraphs, the build provenance line and the acknowledgements.
QString creditsText(const QString& provenanceLine);
Options currentOptions();

// Shows the panel (one at a time) in front with current content.
void presentAboutPanel(QWidget* parent = nullptr);

} // namespace AboutPanel
