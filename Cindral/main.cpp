#include "App/CindralApp.h"
#include "Theme/TarvelWindowAppearancePolicy.h"
#include "Views/Editor/TarvelAssetSchemeHandler.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Custom schemes must be known before the web engine starts.
    registerTarvelAssetScheme();
    QApplication app(argc, argv);
    CindralApp::configureProcess();
    CindralApp tarvel(QApplication::arguments());
    // Another running copy took this launch's files and URLs.
    if (!tarvel.start())
        return 0;
    // Appearance choices made before the application existed apply now.
    TarvelWindowAppearancePolicy::reassertAfterLaunch();
    return app.exec();
}
