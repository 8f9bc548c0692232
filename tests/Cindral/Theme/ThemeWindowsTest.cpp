#include "Design/InkSet.h"
#include "Design/TarvelThemeColors.h"
#include "Theme/TarvelDesktopAppearance.h"
#include "Theme/TarvelEditorStyle.h"
#include "Theme/TarvelEffectiveAppearance.h"
#include "Theme/TarvelInkSetEnvironmentKey.h"
#include "Theme/TarvelInkSetEnvironmentModifier.h"
#include "Theme/TarvelKnownIssue.h"
#include "Theme/TarvelModuleResources.h"
#include "Theme/TarvelPageViews.h"
#include "Theme/TarvelThemeStoreAccess.h"
#include "Theme/TarvelWindowAppearancePolicy.h"

#include "TempVault.h"

#include <QApplication>
#include <QListView>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace cindral;

namespace {

using P = TarvelEditorPaperStyle;
using A = TarvelAppearance;
using Policy = TarvelWindowAppearancePolicy;

void application()
{
    if (!qApp) {
        static int argc = 1;
        static char name[] = "ThemeTests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
}

class FakeStore : public QObject, public TarvelThemeStoreAccess {
public:
    TarvelInkSet ink = TarvelInkSet::clay;
    TarvelEditorPaperStyle paper = TarvelEditorPaperStyle::plain;
    TarvelInkSet inkSetSelection() const override { return ink; }
    TarvelEditorPaperStyle editorPaperStyle() const override { return paper; }
};

QColor qcolor(const TarvelThemeColor& c)
{
    return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue), float(c.alpha));
}

class ThemeWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        application();
        TarvelDesktopAppearance::shared().overrideForTesting(false, false);
        Policy::resetForTesting();
    }
    void TearDown() override
    {
        QApplication::processEvents();
        Policy::resetForTesting();
    }
    // Lets both passes (0 s and 0.4 s) run.
    static void runPasses() { QTest::qWait(500); }
};

} // namespace

TEST_F(ThemeWindows, NothingHappensBeforeTheFirstRequest)
{
    QSignalSpy spy(&Policy::notifier(), &Policy::didChange);
    Policy::applyPass(A::dark, 1);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FALSE(Policy::currentAppearance());
}

TEST_F(ThemeWindows, ANewerRequestSupersedesTheOlderPasses)
{
    QSignalSpy spy(&Policy::notifier(), &Policy::didChange);
    Policy::applyToApplication(A::dark);
    Policy::applyToApplication(A::light);
    runPasses();
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toString(), "light");
    EXPECT_EQ(spy.at(0).at(1).toInt(), 1);
    EXPECT_EQ(spy.at(1).at(1).toInt(), 2);
    EXPECT_FALSE(Policy::applicationIsDark());
}

TEST_F(ThemeWindows, ChoiceSetsTheApplicationPaletteAndSystemFollowsTheDesktop)
{
    Policy::applyToApplication(A::dark);
    EXPECT_TRUE(Policy::applicationIsDark());
    EXPECT_EQ(Policy::bestMatch(QApplication::palette()), Policy::darkAquaName);
    Policy::applyToApplication(A::system);
    EXPECT_FALSE(Policy::applicationIsDark());
    TarvelDesktopAppearance::shared().overrideForTesting(true, false);
    EXPECT_TRUE(Policy::isDark(A::system));
    EXPECT_EQ(Policy::appearanceName(A::system), Policy::darkAquaName);
    EXPECT_EQ(Policy::appearanceName(A::light), Policy::aquaName);
}

TEST_F(ThemeWindows, PassesForcePagePapersAndPaintEnrolledWindows)
{
    FakeStore eInkStore;
    eInkStore.paper = P::eInk;
    FakeStore plainStore;
    plainStore.ink = TarvelInkSet::moss;
    auto page = std::make_unique<QWidget>();
    auto main = std::make_unique<QWidget>();
    auto loose = std::make_unique<QWidget>();
    loose->setPalette(Policy::palette(false)); // a stale light palette of its own

    Policy::applyToApplication(A::dark);
    Policy::enroll(page.get(), &eInkStore, false);
    Policy::enroll(main.get(), &plainStore, true);
    Policy::enroll(main.get(), &plainStore, false); // second enrollment keeps the first flag
    EXPECT_EQ(Policy::pageWindowCount(), 2);
    runPasses();

    // eInk forces light under the dark choice; its background is the page paper.
    const TarvelThemeColors eInk = TarvelThemeColors::resolved(TarvelInkSet::clay, P::eInk, true, false);
    EXPECT_EQ(page->palette().color(QPalette::Window), qcolor(eInk.paper));
    EXPECT_EQ(Policy::bestMatch(page->palette()), Policy::aquaName);
    // The main window takes the sidebar colour of its ink, dark.
    const InkSet moss = TarvelInkSet(TarvelInkSet::moss).resolvedInkSet(true, false);
    EXPECT_EQ(main->palette().color(QPalette::Window), qcolor(moss.roles.sidebar));
    // A window that is not enrolled loses its own palette.
    EXPECT_FALSE(loose->testAttribute(Qt::WA_SetPalette));

    // Closed windows are dropped at the next enrollment.
    page.reset();
    auto another = std::make_unique<QWidget>();
    Policy::enroll(another.get(), &plainStore, false);
    EXPECT_EQ(Policy::pageWindowCount(), 2);
}

TEST_F(ThemeWindows, StaleViewPalettesAreClearedOnlyOnViews)
{
    QWidget root;
    auto* layout = new QVBoxLayout(&root);
    auto* list = new QListView;
    auto* custom = new QWidget;
    layout->addWidget(list);
    layout->addWidget(custom);
    list->setPalette(Policy::palette(false));
    custom->setPalette(Policy::palette(false));
    Policy::clearStaleViewAppearances(&root, Policy::darkAquaName);
    EXPECT_FALSE(list->testAttribute(Qt::WA_SetPalette));
    EXPECT_TRUE(custom->testAttribute(Qt::WA_SetPalette));
}

// A window that puts its own light palette back whenever it is cleared.
class StubbornWindow : public QWidget {
protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange && !testAttribute(Qt::WA_SetPalette))
            setPalette(Policy::palette(false));
        QWidget::changeEvent(event);
    }
};

QStringList* g_driftLines = nullptr;

void captureDrift(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (g_driftLines && message.startsWith("appearance drift"))
        g_driftLines->append(message);
}

TEST_F(ThemeWindows, DriftIsLoggedForVisibleWindowsThatDoNotFollow)
{
    QStringList lines;
    g_driftLines = &lines;
    const QtMessageHandler previous = qInstallMessageHandler(captureDrift);

    FakeStore store;
    store.paper = P::trueBlack;
    QWidget page;
    page.setObjectName("pageWindow");
    StubbornWindow stubborn;
    stubborn.setWindowTitle("Stubborn");
    StubbornWindow hidden;
    Policy::applyToApplication(A::dark);
    Policy::enroll(&page, &store, false);
    page.show();
    stubborn.show();
    stubborn.setPalette(Policy::palette(false));
    runPasses();

    qInstallMessageHandler(previous);
    g_driftLines = nullptr;
    EXPECT_EQ(Policy::bestMatch(page.palette()), Policy::darkAquaName);
    // Every second pass (the request's and the enrollment's) logs the same window.
    ASSERT_FALSE(lines.isEmpty());
    for (const QString& line : lines)
        EXPECT_EQ(line, "appearance drift: window=Stubborn effective=aqua expected=darkAqua");
}

TEST_F(ThemeWindows, EffectiveAppearanceRefreshesOnEveryPass)
{
    TarvelEffectiveAppearance& effective = TarvelEffectiveAppearance::shared();
    const int before = effective.revision();
    QSignalSpy darkSpy(&effective, &TarvelEffectiveAppearance::isDarkChanged);
    effective.refresh();
    EXPECT_EQ(effective.revision(), before + 1);
    Policy::applyToApplication(effective.isDark() ? A::dark : A::light);
    runPasses();
    EXPECT_GE(effective.revision(), before + 3); // one refresh per pass
    EXPECT_EQ(darkSpy.count(), 0);
}

TEST_F(ThemeWindows, EnvironmentHandsTheInkSetDown)
{
    QWidget root;
    auto* child = new TarvelPageTextField("Title", 6, &root);
    EXPECT_EQ(TarvelInkSetEnvironmentKey::inkSet(child), TarvelInkSetEnvironmentKey::defaultValue());
    EXPECT_EQ(TarvelInkSetEnvironmentKey::defaultValue().id, TarvelInkSet(TarvelInkSet::system));
    EXPECT_FALSE(child->showsCustomPlaceholder());
    EXPECT_EQ(child->placeholderText(), "Title");

    auto* modifier = tarvelInkSetEnvironment(&root, TarvelInkSet::clay, A::light, std::nullopt, P::sepia);
    EXPECT_TRUE(TarvelInkSetEnvironmentKey::inkSet(child).isPageTheme);
    EXPECT_EQ(TarvelInkSetEnvironmentKey::inkSet(child).name, "Clay");
    EXPECT_TRUE(child->showsCustomPlaceholder());
    EXPECT_TRUE(child->placeholderText().isEmpty());
    EXPECT_EQ(tarvelPageSecondaryColor(child), qcolor(TarvelInkSetEnvironmentKey::inkSet(child).roles.secondary));
    child->setText("x");
    EXPECT_FALSE(child->showsCustomPlaceholder());

    modifier->setPaper(P::trueBlack);
    EXPECT_TRUE(modifier->isDark());
    modifier->setPaper(P::plain);
    EXPECT_FALSE(TarvelInkSetEnvironmentKey::inkSet(child).isPageTheme);
    EXPECT_EQ(root.palette().color(QPalette::Highlight), qcolor(modifier->inkSet().roles.accent));
}

TEST(TarvelEditorStyle, FontFamilyListQuotesCustomNames)
{
    application(); // font lookups need the application's font database
    TarvelEditorStyle style;
    style.font = TarvelEditorFont::serif;
    EXPECT_EQ(style.fontFamilyCSS(), "New York, Georgia, serif");
    style.customFontName = QStringLiteral("No \"Such\" Font Anywhere");
    const QString quoted = QStringLiteral("\"No \\\"Such\\\" Font Anywhere\"");
    EXPECT_EQ(style.fontFamilyCSS(), quoted + ", " + quoted + ", " + quoted + ", New York, Georgia, serif");
}

TEST(TarvelKnownIssue, AppliesWhenBothListsMatch)
{
    struct Case {
        QStringList platforms, channels;
        bool applies;
    };
    const Case cases[] = {
        {{}, {"beta"}, false},
        {{"macOS"}, {}, false},
        {{"ALL"}, {"beta"}, true},
        {{"MACOS"}, {"All"}, true},
        {{"all"}, {"stable"}, false},
        {{"linux", "macos"}, {"beta"}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ((TarvelKnownIssue{c.platforms, c.channels}.applies("macOS", "beta")), c.applies)
            << c.platforms.join(',').toStdString() << " / " << c.channels.join(',').toStdString();
}

TEST(TarvelModuleResources, FindsFilesInEitherBundlePlace)
{
    TempVault dir;
    const QString app = dir.path() + "/bin";
    const QString share = dir.path() + "/share";
    dir.write("share/Cindral_Cindral.bundle/web/editor.js", QStringLiteral("js"));
    dir.write("bin/Cindral_Cindral.bundle/Contents/Resources/notes.json", QStringLiteral("{}"));
    dir.write("share/loose.txt", QStringLiteral("x"));
    dir.write("bin/Cindral_Cindral.bundle/Makefile", QStringLiteral("m"));

    EXPECT_EQ(TarvelModuleResources::candidateResourceBundleURLs(app, share),
              QStringList({share + "/Cindral_Cindral.bundle", app + "/Cindral_Cindral.bundle"}));
    EXPECT_EQ(TarvelModuleResources::candidateResourceBundleURLs(app, app).size(), 1);

    EXPECT_EQ(TarvelModuleResources::bundledResourceURL("editor", "js", "web", app, share),
              share + "/Cindral_Cindral.bundle/web/editor.js");
    EXPECT_EQ(TarvelModuleResources::bundledResourceURL("notes", "json", "", app, share),
              app + "/Cindral_Cindral.bundle/Contents/Resources/notes.json");
    EXPECT_EQ(TarvelModuleResources::bundledResourceURL("loose", "txt", {}, app, share), share + "/loose.txt");
    EXPECT_EQ(TarvelModuleResources::bundledResourceURL("Makefile", "", "", app, share),
              app + "/Cindral_Cindral.bundle/Makefile");
    EXPECT_FALSE(TarvelModuleResources::bundledResourceURL("missing", "js", "", app, share));
    EXPECT_FALSE(TarvelModuleResources::bundledResourceURL("loose", "txt", "../..", app, share));
    EXPECT_FALSE(TarvelModuleResources::resourceImage("missing", app, share));
}
