#include "App/MainWindow.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvel"));
    QApplication::setOrganizationDomain(QStringLiteral("ostrevanco.com"));
    QApplication::setDesktopFileName(QStringLiteral("com.ostrevanco.tarvel"));
    // Closing the last window does not quit the application.
    QApplication::setQuitOnLastWindowClosed(false);

    MainWindow window;
    window.show();
    QObject::connect(&window, &QObject::destroyed, &app, &QApplication::quit);
    return app.exec();
}
