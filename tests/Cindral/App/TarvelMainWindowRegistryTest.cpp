#include "AppTestSupport.h"

#include "App/TarvelFullScreenTransitions.h"
#include "App/TarvelMainWindowDelegateProxy.h"
#include "App/TarvelMainWindowRegistry.h"

#include <QCloseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The registry is one per process: each test records its breadcrumbs and
// leaves no window behind.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        registry().recordBreadcrumb = [this](const QString& line) { crumbs << line; };
    }

    void TearDown() override
    {
        windows.clear();
        QCoreApplication::processEvents();
        registry().deduplicate();
        registry().recordBreadcrumb = nullptr;
    }

    static TarvelMainWindowRegistry& registry() { return TarvelMainWindowRegistry::shared(); }

    QWidget* window(const QString& identifier, const QString& title, Qt::WindowType type = Qt::Window)
    {
        windows.push_back(std::make_unique<QWidget>(nullptr, type));
        QWidget* created = windows.back().get();
        created->setObjectName(identifier);
        created->setWindowTitle(title);
        return created;
    }

    static QString n(const QWidget* window) { return QString::number(TarvelMainWindowRegistry::windowNumber(window)); }

    std::vector<std::unique_ptr<QWidget>> windows;
    QStringList crumbs;
};

} // namespace

TEST_F(RegistryTest, WhichWindowsAreMainWindowCandidates)
{
    struct Case {
        const char* identifier;
        const char* title;
        Qt::WindowType type;
        bool candidate;
        bool auxiliary;
    };
    const Case cases[] = {
        {"TarvelMainWindow", "", Qt::Window, true, false},
        {"", "Tarvel", Qt::Window, true, false},
        {"", "Tarvel", Qt::Widget, true, false}, // a parentless widget before it is first shown
        {"main-AppWindow-2", "Notes", Qt::Window, true, false},
        {"", "Tarvel", Qt::Tool, false, false},
        {"", "Tarvel", Qt::Dialog, false, false},
        {"", "Markdown Editor", Qt::Window, false, false},
        {"TarvelMarkdownEditorWindow", "Tarvel", Qt::Window, false, false},
        {"TarvelQuickCapturePanel", "Tarvel", Qt::Window, false, true},
        {"TarvelFloatingNotePreview", "", Qt::Window, false, true},
        {"other", "Tarvel Search", Qt::Window, false, true},
        {"", "Note Preview", Qt::Window, false, true},
        {"", "tarvel", Qt::Window, false, false},
        {"", "Untitled", Qt::Window, false, false},
    };
    for (const Case& c : cases) {
        QWidget* w = window(QString::fromUtf8(c.identifier), QString::fromUtf8(c.title), c.type);
        EXPECT_EQ(registry().isMainWindowCandidate(w), c.candidate) << c.identifier << " / " << c.title;
        EXPECT_EQ(TarvelMainWindowRegistry::isAuxiliaryPanel(w), c.auxiliary) << c.identifier << " / " << c.title;
    }
}

TEST_F(RegistryTest, DeduplicationKeepsTheShownCandidateAndRetiresTheRest)
{
    QWidget* first = window({}, QStringLiteral("Tarvel"));
    QWidget* second = window({}, QStringLiteral("Tarvel"));
    second->show();
    registry().deduplicate();
    EXPECT_EQ(registry().canonicalWindow(), second);
    EXPECT_EQ(crumbs, QStringList{QStringLiteral("main-window-dedup keep#%1 retire#[%2]").arg(n(second), n(first))});
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(registry().mainWindowCandidates(), QList<QWidget*>{second});

    // A preferred candidate wins over the current one.
    QWidget* third = window({}, QStringLiteral("Tarvel"));
    registry().deduplicate(third);
    EXPECT_EQ(registry().canonicalWindow(), third);
    EXPECT_FALSE(second->isVisible());

    // With no candidates left the reference is cleared and nothing is presented.
    windows.clear();
    EXPECT_EQ(registry().present(), nullptr);
    EXPECT_EQ(registry().canonicalWindow(), nullptr);
}

TEST_F(RegistryTest, ClaimingMarksTheWindowAndRetiresALaterClaimant)
{
    QWidget* main = window({}, QStringLiteral("Tarvel"));
    registry().claim(main);
    EXPECT_EQ(registry().canonicalWindow(), main);
    EXPECT_EQ(main->objectName(), QStringLiteral("TarvelMainWindow"));
    EXPECT_EQ(main->windowTitle(), QString());
    ASSERT_TRUE(registry().closeInterceptionProxy());
    EXPECT_EQ(registry().closeInterceptionProxy()->window(), main);

    QWidget* late = window({}, QStringLiteral("Tarvel"));
    late->show();
    registry().claim(late);
    EXPECT_EQ(registry().canonicalWindow(), main);
    EXPECT_FALSE(late->isVisible());
    EXPECT_FALSE(registry().isMainWindowCandidate(late));
}

TEST_F(RegistryTest, ClosingTheMainWindowHidesIt)
{
    QPointer<QWidget> main = window({}, QStringLiteral("Tarvel"));
    registry().claim(main);
    EXPECT_EQ(registry().present(), main.data());
    EXPECT_TRUE(registry().isCanonicalWindowVisible());

    EXPECT_FALSE(main->close());
    ASSERT_TRUE(main);
    EXPECT_FALSE(main->isVisible());
    EXPECT_FALSE(registry().isCanonicalWindowVisible());

    EXPECT_EQ(registry().present(), main.data());
    EXPECT_TRUE(main->isVisible());
}

namespace {

// Counts the close events that reach the window itself.
class CloseCountingWindow : public QWidget {
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closes;
        QWidget::closeEvent(event);
    }
};

} // namespace

TEST_F(RegistryTest, QuittingIsNotRefusedByTheMainWindow)
{
    windows.push_back(std::make_unique<CloseCountingWindow>());
    auto* counting = static_cast<CloseCountingWindow*>(windows.back().get());
    counting->setWindowTitle(QStringLiteral("Tarvel"));
    QPointer<QWidget> main = counting;
    registry().claim(main);
    registry().present();
    QWidget* other = window(QStringLiteral("elsewhere"), QStringLiteral("Other"));
    other->show();

    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QTimer::singleShot(3000, qApp, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(other->isVisible());
    EXPECT_EQ(counting->closes, 1);

    // Afterwards closing is intercepted again.
    registry().present();
    QCoreApplication::processEvents();
    EXPECT_FALSE(main->close());
    ASSERT_TRUE(main);
    EXPECT_EQ(counting->closes, 1);
}

TEST_F(RegistryTest, TransitionsHoldDecisionsBackUntilTheyEnd)
{
    QWidget* main = window({}, QStringLiteral("Tarvel"));
    registry().claim(main);
    main->show();
    QWidget* other = window({}, QStringLiteral("Tarvel"));
    QWidget* unrelated = window(QStringLiteral("TarvelQuickCapturePanel"), {});
    crumbs.clear();

    const qint64 start = registry().fullScreenExitHandoffGeneration();
    registry().fullScreenTransitionWillBegin(unrelated);
    EXPECT_FALSE(registry().hasFullScreenTransitions());
    registry().fullScreenTransitionWillBegin(main);
    EXPECT_TRUE(registry().isInFullScreenTransition(main));
    EXPECT_EQ(registry().fullScreenExitHandoffGeneration(), start + 1);

    registry().deduplicate();
    registry().claim(other);
    EXPECT_EQ(registry().present(), main);
    EXPECT_EQ(other->objectName(), QString()); // the claim did nothing
    EXPECT_EQ(crumbs, (QStringList{
                          "main-window-fullscreen-will-begin w#" + n(main),
                          "main-window-dedup-suppressed fullscreen-transition",
                          "main-window-claim-suppressed fullscreen-transition w#" + n(other),
                          "main-window-dedup-suppressed fullscreen-transition",
                          "main-window-presentation-suppressed fullscreen-transition w#" + n(main),
                      }));

    // Entering ends the transition and deduplicates: the other candidate goes.
    crumbs.clear();
    registry().fullScreenTransitionDidEnter(main);
    registry().fullScreenTransitionDidEnter(main);
    EXPECT_FALSE(registry().hasFullScreenTransitions());
    EXPECT_EQ(crumbs, (QStringList{"main-window-fullscreen-did-enter w#" + n(main),
                                   QStringLiteral("main-window-dedup keep#%1 retire#[%2]").arg(n(main), n(other))}));
    EXPECT_EQ(registry().fullScreenExitHandoffGeneration(), start + 1);
}

TEST_F(RegistryTest, AnExitSettlesOnTheNextTurnUnlessANewTransitionBegan)
{
    QWidget* main = window({}, QStringLiteral("Tarvel"));
    registry().claim(main);
    crumbs.clear();

    // An exit for a window not in transition is ignored.
    registry().fullScreenExitDidEnd(main);
    EXPECT_TRUE(crumbs.isEmpty());

    registry().fullScreenTransitionWillBegin(main);
    registry().fullScreenExitDidEnd(main);
    EXPECT_TRUE(registry().isInFullScreenTransition(main));
    QCoreApplication::processEvents();
    EXPECT_FALSE(registry().isInFullScreenTransition(main));
    EXPECT_EQ(crumbs, (QStringList{"main-window-fullscreen-will-begin w#" + n(main),
                                   "main-window-fullscreen-did-exit w#" + n(main),
                                   "main-window-fullscreen-exit-settled w#" + n(main)}));

    // A new announcement before the settle step: the window stays in transition.
    registry().fullScreenTransitionWillBegin(main);
    registry().fullScreenExitDidEnd(main);
    registry().fullScreenTransitionWillBegin(main);
    QCoreApplication::processEvents();
    EXPECT_TRUE(registry().isInFullScreenTransition(main));

    // A failure ends it at once.
    crumbs.clear();
    registry().fullScreenTransitionDidFail(main, TarvelFullScreenTransitionFailure::exit);
    EXPECT_FALSE(registry().hasFullScreenTransitions());
    EXPECT_EQ(crumbs.value(0), "main-window-fullscreen-failed-exit w#" + n(main));
}

TEST_F(RegistryTest, RealFullScreenChangesAreTrackedAndCloseLeavesFullScreenFirst)
{
    QPointer<QWidget> main = window({}, QStringLiteral("Tarvel"));
    registry().claim(main);
    registry().present();
    crumbs.clear();

    TarvelFullScreenTransitions::setFullScreen(main, true);
    EXPECT_TRUE(registry().isInFullScreenTransition(main));
    ASSERT_TRUE(spinUntil([&] { return !registry().hasFullScreenTransitions(); }));
    EXPECT_TRUE(TarvelMainWindowRegistry::isFullScreen(main));
    EXPECT_EQ(crumbs, (QStringList{"main-window-fullscreen-will-begin w#" + n(main),
                                   "main-window-fullscreen-did-enter w#" + n(main)}));
    EXPECT_EQ(registry().present(), main.data());
    EXPECT_EQ(crumbs.last(), "main-window-presentation-suppressed already-fullscreen w#" + n(main));

    // Closing in full screen: out of full screen first, then hidden.
    crumbs.clear();
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(registry().closeInterceptionProxy()->hidesAfterFullScreenExit());
    ASSERT_TRUE(spinUntil([&] { return !registry().hasFullScreenTransitions() && !main->isVisible(); }));
    ASSERT_TRUE(main);
    EXPECT_FALSE(TarvelMainWindowRegistry::isFullScreen(main));
    EXPECT_FALSE(registry().closeInterceptionProxy()->hidesAfterFullScreenExit());
    EXPECT_EQ(crumbs, (QStringList{"main-window-fullscreen-will-begin w#" + n(main),
                                   "main-window-fullscreen-did-exit w#" + n(main),
                                   "main-window-fullscreen-exit-settled w#" + n(main)}));
}

TEST_F(RegistryTest, AChangeBackBeforeTheWindowIsLaidOutIsAFailedTransition)
{
    QWidget* main = window({}, QStringLiteral("Tarvel"));
    registry().claim(main);
    registry().present();
    crumbs.clear();

    TarvelFullScreenTransitions::setFullScreen(main, true);
    main->setWindowState(main->windowState() & ~Qt::WindowFullScreen);
    EXPECT_FALSE(registry().hasFullScreenTransitions());
    EXPECT_EQ(crumbs, (QStringList{"main-window-fullscreen-will-begin w#" + n(main),
                                   "main-window-fullscreen-failed-enter w#" + n(main)}));
}

namespace {

// Stands for the system's overlay window by its class name.
class FakeFullScreenTransitionOverlay : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

} // namespace

TEST_F(RegistryTest, AStrandedOverlayIsHiddenOnlyWhenNothingIsInFullScreen)
{
    QWidget* main = window({}, QStringLiteral("Tarvel"));
    registry().claim(main);
    main->hide();
    TarvelMainWindowRegistry::recoverStrandedFullScreenOverlay(main);
    EXPECT_FALSE(main->isVisible()); // no overlay: the window is left alone

    FakeFullScreenTransitionOverlay overlay;
    overlay.show();
    registry().fullScreenTransitionWillBegin(main);
    TarvelMainWindowRegistry::recoverStrandedFullScreenOverlay(main);
    EXPECT_TRUE(overlay.isVisible());
    registry().fullScreenTransitionDidFail(main, TarvelFullScreenTransitionFailure::enter);

    crumbs.clear();
    main->show();
    TarvelMainWindowRegistry::recoverStrandedFullScreenOverlay(main);
    EXPECT_FALSE(overlay.isVisible());
    EXPECT_EQ(crumbs, QStringList{"fullscreen-exit-stranded-overlay orderOut w#" + n(&overlay)});
}

#include "TarvelMainWindowRegistryTest.moc"
