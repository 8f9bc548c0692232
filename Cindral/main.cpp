#include "App/CindralApp.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    CindralApp::configureProcess();
    CindralApp tarvel(QApplication::arguments());
    // Another running copy took this launch's files and URLs.
    if (!tarvel.start())
        return 0;
    return app.exec();
}
