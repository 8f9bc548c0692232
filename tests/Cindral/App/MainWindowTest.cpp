#include "App/MainWindow.h"

#include <QApplication>
#include <gtest/gtest.h>

TEST(MainWindow, StartsAsTheMainScene)
{
    int argc = 1;
    char name[] = "AppTests";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    MainWindow window;
    window.show();
    EXPECT_EQ(window.objectName(), QStringLiteral("main"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tarvel"));
    EXPECT_TRUE(window.isVisible());
}
