#include "Views/Editor/TarvelNativeFindBar.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

QApplication* editorTestApplication();

TEST(TarvelNativeFindBar, StatusAndOptions)
{
    editorTestApplication();
    TarvelNativeFindBar bar;
    QStringList heights;
    bar.onPreferredHeightChange = [&](int h) { heights << QString::number(h); };
    bar.updateStatus(3, 0);
    EXPECT_EQ(bar.statusText(), QString()) << "an empty search shows no status";
    bar.setTexts(QStringLiteral("needle"), QString());
    bar.updateStatus(0, 0);
    EXPECT_EQ(bar.statusText(), QStringLiteral("No matches"));
    bar.updateStatus(5, 0);
    EXPECT_EQ(bar.statusText(), QStringLiteral("1 of 5"));
    bar.updateStatus(5, 4);
    EXPECT_EQ(bar.statusText(), QStringLiteral("4 of 5"));

    bar.setShowsReplace(true);
    bar.setShowsReplace(true);
    EXPECT_EQ(heights.size(), 1) << "an unchanged state reports nothing";

    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("find.ini")), QSettings::IniFormat);
    const TarvelNativeFindBar::Options options{true, false, true};
    options.save(settings);
    EXPECT_EQ(settings.value(QStringLiteral("tarvel.editor.find.caseSensitive")).toBool(), true);
    EXPECT_EQ(TarvelNativeFindBar::Options::load(settings), options);
}
