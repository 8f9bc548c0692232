#include "App/TarvelSettingsWindow.h"

#include <QTabWidget>
#include <QVBoxLayout>

TarvelSettingsWindow::TarvelSettingsWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TarvelSettingsWindow"));
    setWindowTitle(tr("Settings"));
    auto* layout = new QVBoxLayout(this);
    auto* panes = new QTabWidget(this);
    panes->setObjectName(QStringLiteral("settingsPanes"));
    layout->addWidget(panes);
    resize(defaultWidth, defaultHeight);
}
