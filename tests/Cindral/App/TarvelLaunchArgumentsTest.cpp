#include "App/TarvelLaunchArguments.h"

#include "AppTestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TarvelLaunchConfiguration parse(std::initializer_list<const char*> words)
{
    QStringList arguments{QStringLiteral("/usr/bin/Tarvel")};
    for (const char* word : words)
        arguments.append(QString::fromUtf8(word));
    return TarvelLaunchArguments::parse(arguments);
}

} // namespace

TEST(TarvelLaunchArguments, ReadsValuesAndBounds)
{
    EXPECT_EQ(parse({}), TarvelLaunchConfiguration{});

    struct Case {
        std::initializer_list<const char*> words;
        std::optional<int> width;
    };
    const Case cases[] = {
        {{"--ui-testing", "--uitest-window-width", "2401"}, std::nullopt},
        {{"--ui-testing", "--uitest-window-width", "800"}, 800},
        {{"--ui-testing", "--uitest-window-width", "+900"}, 900},
        {{"--ui-testing", "--uitest-window-width", " 900"}, std::nullopt},
        {{"--ui-testing", "--uitest-window-width", "9e2"}, std::nullopt},
        {{"--uitest-window-width", "900"}, std::nullopt},
        {{"--ui-testing", "--uitest-window-width", "1000", "--uitest-window-width", "1200"}, 1000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parse(c.words).uiTestWindowWidth, c.width);

    const auto suite = parse({"--ui-testing", "--uitest-defaults-suite", "--reset-test-data"});
    EXPECT_FALSE(suite.uiTestDefaultsSuite);
    EXPECT_TRUE(suite.shouldResetTestData);
    EXPECT_TRUE(suite.usesMockSpeech);

    EXPECT_FALSE(parse({"--ui-testing", "--uitest-capture-host", "panel"}).uiTestCaptureHost);
    EXPECT_FALSE(parse({"--ui-testing", "--mock-web-capture", "--uitest-capture-host", "Panel"}).uiTestCaptureHost);
    EXPECT_EQ(parse({"--ui-testing", "--mock-web-capture", "--uitest-capture-host", "menu"}).uiTestCaptureHost,
              QStringLiteral("menu"));

    const auto both = parse({"--fixture-vault", "/f", "--uitest-vault", "/u"});
    EXPECT_EQ(both.fixtureVault, QStringLiteral("/u"));
    EXPECT_EQ(both.uiTestVault, QStringLiteral("/u"));
    EXPECT_EQ(parse({"--fixture-vault", "/f", "--uitest-vault"}).fixtureVault, QStringLiteral("/f"));

    EXPECT_EQ(parse({"--uitest-sidebar-width", "240.5"}).uiTestSidebarWidth, 240.5);
    EXPECT_FALSE(parse({"--uitest-sidebar-width", " 240"}).uiTestSidebarWidth);
    EXPECT_FALSE(parse({"--uitest-sidebar-width", "wide"}).uiTestSidebarWidth);
}

TEST(TarvelLaunchArguments, OpenableArgumentsLeaveSwitchValuesOut)
{
    const QStringList arguments = {QStringLiteral("/usr/bin/Tarvel"),  QStringLiteral("--uitest-vault"),
                                   QStringLiteral("/vault"),           QStringLiteral("--ui-testing"),
                                   QStringLiteral("notes/a.md"),       QStringLiteral("--mock-now"),
                                   QStringLiteral("--no-network"),     QStringLiteral("tarvel://today")};
    EXPECT_EQ(TarvelLaunchArguments::openableArguments(arguments, true),
              (QStringList{QStringLiteral("notes/a.md"), QStringLiteral("tarvel://today")}));
}

// A reset deletes only the session's own folder inside the test-data root,
// whatever the suite argument says, and never the real preferences.
TEST(TarvelLaunchArguments, ResetStaysInsideTheTestDataFolder)
{
    testApplication();
    QSettings real;
    real.setValue(QStringLiteral("tarvel.real.value"), 7);
    real.sync();

    // A folder outside the root that a hostile suite name points at.
    QDir(QDir::tempPath()).mkpath(QStringLiteral("precious"));
    QFile keep(QDir(QDir::tempPath()).filePath(QStringLiteral("precious/keep.txt")));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();

    const char* hostile[] = {"../precious", "..", "/tmp/precious", "com.ostrevanco.tarvel", "Tarvel", ".hidden"};
    for (const char* suite : hostile) {
        const auto configuration = parse({"--ui-testing", "--reset-test-data", "--uitest-defaults-suite", suite});
        EXPECT_EQ(TarvelLaunchArguments::safeSuiteName(configuration), QStringLiteral("com.ostrevanco.tarvel.ui-testing"))
            << suite;
        auto defaults = TarvelLaunchArguments::makeUserDefaults(configuration);
        EXPECT_NE(defaults->fileName(), real.fileName()) << suite;
        EXPECT_TRUE(defaults->fileName().startsWith(TarvelLaunchArguments::testDataRoot())) << suite;
    }
    EXPECT_TRUE(keep.exists());
    real.sync();
    EXPECT_EQ(real.value(QStringLiteral("tarvel.real.value")).toInt(), 7);

    // The session's own state and values go.
    const auto configuration = parse({"--ui-testing", "--reset-test-data", "--uitest-defaults-suite", "suite-a",
                                      "--uitest-sidebar-width", "300"});
    {
        auto seeded = TarvelLaunchArguments::makeUserDefaults(parse({"--ui-testing", "--uitest-defaults-suite", "suite-a"}));
        seeded->setValue(QStringLiteral("left.over"), true);
    }
    const QString state = *TarvelLaunchArguments::stateDirectory(configuration);
    QDir().mkpath(state + QStringLiteral("/inner"));
    auto defaults = TarvelLaunchArguments::makeUserDefaults(configuration);
    EXPECT_FALSE(QFileInfo::exists(state));
    EXPECT_FALSE(defaults->contains(QStringLiteral("left.over")));
    EXPECT_EQ(defaults->value(QStringLiteral("tarvel.uiTesting.sidebarWidth")).toDouble(), 300.0);

    // A state folder that is a link is not followed.
    const QString target = QDir(QDir::tempPath()).filePath(QStringLiteral("precious"));
    ASSERT_TRUE(QFile::link(target, state));
    EXPECT_FALSE(TarvelLaunchArguments::removeStateDirectory(configuration));
    EXPECT_TRUE(keep.exists());
    QFile::remove(state);
}
