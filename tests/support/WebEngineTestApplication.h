#pragma once

#include "Views/Editor/TarvelAssetSchemeHandler.h"

#include <QApplication>
#include <QByteArray>

// The one application of a test or benchmark program that shows the editor's
// web engine. The engine starts once per process and only after the asset
// scheme is registered; its sandbox does not run as root in containers, and
// without a display the offscreen platform is used. `prepare` runs before the
// application exists (to move settings folders aside, for instance); only the
// first call's arguments count.
inline QApplication* webEngineTestApplication(const char* name, void (*prepare)() = nullptr)
{
    static QApplication* app = [&] {
        QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        if (!flags.contains("--no-sandbox"))
            flags += " --no-sandbox --disable-gpu";
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (prepare)
            prepare();
        registerTarvelAssetScheme();
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        static QByteArray programName(name);
        static int argc = 1;
        static char* argv[] = {programName.data(), nullptr};
        return new QApplication(argc, argv);
    }();
    return app;
}
