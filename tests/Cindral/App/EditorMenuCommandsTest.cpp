#include "MenuTestSupport.h"

#include "App/EditorMenuCommands.h"

#include "../Stores/StoreTestSupport.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>


namespace {

// Triggers every item, submenus included, and answers their titles in that order.
QStringList triggerAll(QMenu* menu)
{
    QStringList order;
    std::function<void(QMenu*)> walk = [&](QMenu* m) {
        for (QAction* action : m->actions()) {
            if (action->menu()) {
                walk(action->menu());
            } else if (!action->isSeparator()) {
                action->trigger();
                order.append(action->text());
            }
        }
    };
    walk(menu);
    return order;
}

} // namespace

TEST(EditorMenuCommands, FormatMenuDeliversEachFormatNameWithItsShortcut)
{
    testApplication();
    QStringList delivered;
    EditorMenuCommands::Context context;
    context.applyFormat = [&](const QString& name) { delivered << name; };
    QMenuBar bar;
    QMenu* menu = EditorMenuCommands::installFormatMenu(&bar, context);
    EXPECT_EQ(menu->title(), QStringLiteral("Format"));
    EXPECT_EQ(menuTitles(menu), (QStringList{"Bold", "Italic", "Underline", "Strikethrough", "Inline Code", "Highlight",
                                         "Clear Formatting", "-", "Link", "Wikilink", "Style>", "Lists>", "Quote",
                                         "Code Block"}));

    const QStringList order = triggerAll(menu);
    struct Case {
        const char* title;
        const char* name;
        QKeySequence shortcut;
    };
    const Case cases[] = {
        {"Bold", "bold", QKeySequence(Qt::CTRL | Qt::Key_B)},
        {"Italic", "italic", QKeySequence(Qt::CTRL | Qt::Key_I)},
        {"Underline", "underline", QKeySequence(Qt::CTRL | Qt::Key_U)},
        {"Strikethrough", "strikethrough", {}},
        {"Inline Code", "inlineCode", QKeySequence(Qt::CTRL | Qt::Key_QuoteLeft)},
        {"Highlight", "highlight", {}},
        {"Clear Formatting", "clearFormatting", {}},
        {"Link", "link", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K)},
        {"Wikilink", "wikiLink", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_K)},
        {"Paragraph", "paragraph", {}},
        {"Heading 1", "heading1", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_1)},
        {"Heading 2", "heading2", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_2)},
        {"Heading 3", "heading3", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_3)},
        {"Heading 4", "heading4", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_4)},
        {"Heading 5", "heading5", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_5)},
        {"Heading 6", "heading6", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_6)},
        {"Bulleted List", "bulletList", {}},
        {"Numbered List", "orderedList", {}},
        {"Checklist", "checklist", {}},
        {"Quote", "quote", {}},
        {"Code Block", "codeBlock", {}},
    };
    ASSERT_EQ(delivered.size(), std::size(cases));
    for (const Case& c : cases) {
        const qsizetype at = order.indexOf(QString::fromUtf8(c.title));
        ASSERT_GE(at, 0) << c.title;
        EXPECT_EQ(delivered.at(at), QString::fromUtf8(c.name)) << c.title;
        EXPECT_EQ(actionTitled(menu, QString::fromUtf8(c.title))->shortcut(), c.shortcut) << c.title;
    }
}

TEST(EditorMenuCommands, FormatReachesThePageAsOneApplyFormatCall)
{
    const EditorPageCommand first = EditorMenuCommands::formatCommand(QStringLiteral("bold"));
    const EditorPageCommand second = EditorMenuCommands::formatCommand(QStringLiteral("bold"));
    EXPECT_EQ(first.kind, EditorPageCommand::Kind::applyFormat);
    EXPECT_EQ(first.pageCall(), (EditorPageCommand::PageCall{QStringLiteral("applyFormat"), {QStringLiteral("bold")}}));
    // Each choice is a new command, so the editor delivers a repeat too.
    EXPECT_NE(first.id, second.id);

    EXPECT_EQ(EditorMenuCommands::formatScript(QStringLiteral("bold")),
              QStringLiteral("window.TarvelCM?.applyFormat(\"bold\");"));
    EXPECT_EQ(EditorMenuCommands::formatScript(QStringLiteral("a\"b")),
              QStringLiteral("window.TarvelCM?.applyFormat(\"a\\\"b\");"));
}

TEST(EditorMenuCommands, FindsTheWebViewNearestToTheFocus)
{
    testApplication();
    // window ─ left ─ webA
    //        └ right ─ field
    //                └ inner ─ webB
    QWidget window;
    auto* left = new QWidget(&window);
    auto* webA = new QWidget(left);
    auto* right = new QWidget(&window);
    auto* field = new QLineEdit(right);
    auto* inner = new QWidget(right);
    auto* webB = new QWidget(inner);
    auto* leftField = new QLineEdit(left);
    webA->setObjectName(QStringLiteral("web"));
    webB->setObjectName(QStringLiteral("web"));
    const auto isWeb = [](const QWidget* widget) { return widget->objectName() == QLatin1StringView("web"); };

    EXPECT_EQ(EditorMenuCommands::nearestWebView(field, &window, isWeb), webB);
    EXPECT_EQ(EditorMenuCommands::nearestWebView(leftField, &window, isWeb), webA);
    EXPECT_EQ(EditorMenuCommands::nearestWebView(webB, &window, isWeb), webB);
    EXPECT_EQ(EditorMenuCommands::nearestWebView(nullptr, &window, isWeb), nullptr);
    EXPECT_EQ(EditorMenuCommands::nearestWebView(field, nullptr, isWeb), nullptr);

    // A window without any: nothing, and no plain widget counts by default.
    QWidget plain;
    auto* only = new QLineEdit(&plain);
    EXPECT_EQ(EditorMenuCommands::nearestWebView(only, &plain, isWeb), nullptr);
    EXPECT_EQ(EditorMenuCommands::nearestWebView(field, &window), nullptr);
}

TEST(EditorMenuCommands, WithoutAnEditorOnlyBoldItalicAndUnderlineReachTheFocusedRichText)
{
    testApplication();
    QWidget window;
    auto* edit = new QTextEdit(&window);
    edit->setPlainText(QStringLiteral("word"));
    edit->selectAll();

    EditorMenuCommands::applyEditorFormat(QStringLiteral("bold"), edit, &window);
    EXPECT_EQ(edit->textCursor().charFormat().fontWeight(), QFont::Bold);
    EditorMenuCommands::applyEditorFormat(QStringLiteral("italic"), edit, &window);
    EXPECT_TRUE(edit->textCursor().charFormat().fontItalic());
    EditorMenuCommands::applyEditorFormat(QStringLiteral("underline"), edit, &window);
    EXPECT_TRUE(edit->textCursor().charFormat().fontUnderline());
    // A second choice takes the style off again.
    EditorMenuCommands::applyEditorFormat(QStringLiteral("bold"), edit, &window);
    EXPECT_NE(edit->textCursor().charFormat().fontWeight(), QFont::Bold);

    const QString html = edit->toHtml();
    EditorMenuCommands::applyEditorFormat(QStringLiteral("highlight"), edit, &window);
    EditorMenuCommands::applyEditorFormat(QStringLiteral("heading1"), edit, &window);
    EXPECT_EQ(edit->toHtml(), html);

    // A read-only view and a plain line are left alone.
    edit->setReadOnly(true);
    EditorMenuCommands::applyEditorFormat(QStringLiteral("italic"), edit, &window);
    EXPECT_EQ(edit->toHtml(), html);
    auto* line = new QLineEdit(QStringLiteral("x"), &window);
    EditorMenuCommands::applyEditorFormat(QStringLiteral("bold"), line, &window);
    EXPECT_EQ(line->text(), QStringLiteral("x"));
}

namespace {

// A widget that can undo, above a focused widget that cannot.
class UndoingPanel : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    QStringList calls;
public slots:
    void undo() { calls << QStringLiteral("undo"); }
    void redo() { calls << QStringLiteral("redo"); }
};

} // namespace

TEST(EditorMenuCommands, UndoWithoutAnEditorFallsBackAlongTheFocus)
{
    testApplication();
    QWidget window;
    auto* text = new QPlainTextEdit(&window);
    text->insertPlainText(QStringLiteral("typed"));
    EditorMenuCommands::performUndoRedo(false, text, &window);
    EXPECT_EQ(text->toPlainText(), QString());
    EditorMenuCommands::performUndoRedo(true, text, &window);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("typed"));

    auto* line = new QLineEdit(&window);
    line->insert(QStringLiteral("abc"));
    EditorMenuCommands::performUndoRedo(false, line, &window);
    EXPECT_EQ(line->text(), QString());

    auto* panel = new UndoingPanel(&window);
    auto* button = new QWidget(panel);
    EditorMenuCommands::performUndoRedo(false, button, &window);
    EditorMenuCommands::performUndoRedo(true, button, &window);
    EXPECT_EQ(panel->calls, (QStringList{"undo", "redo"}));

    // No focus: nothing to reach.
    EditorMenuCommands::performUndoRedo(false, nullptr, nullptr);
    EXPECT_EQ(panel->calls.size(), 2);
}

TEST(EditorMenuCommands, UndoAndRedoItems)
{
    testApplication();
    QList<bool> calls;
    EditorMenuCommands::Context context;
    context.undoRedo = [&](bool redo) { calls << redo; };
    QMenu menu;
    EditorMenuCommands::installUndoRedoCommands(&menu, context);
    EXPECT_EQ(menuTitles(&menu), (QStringList{"Undo", "Redo"}));
    EXPECT_EQ(actionTitled(&menu, "Undo")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(actionTitled(&menu, "Redo")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    actionTitled(&menu, "Undo")->trigger();
    actionTitled(&menu, "Redo")->trigger();
    EXPECT_EQ(calls, (QList<bool>{false, true}));
}

TEST(EditorMenuCommands, CheckForUpdatesOnlyWhenUpdatesCanBeChecked)
{
    testApplication();
    int about = 0;
    int checks = 0;
    EditorMenuCommands::Context context;
    context.showAboutPanel = [&] { ++about; };
    context.checkForUpdates = [&] { ++checks; };
    context.canCheckForUpdates = [] { return false; };
    QMenu without;
    EditorMenuCommands::installApplicationInfoCommands(&without, context);
    EXPECT_EQ(menuTitles(&without), QStringList{"About Tarvel"});

    context.canCheckForUpdates = [] { return true; };
    QMenu with;
    EditorMenuCommands::installApplicationInfoCommands(&with, context);
    EXPECT_EQ(menuTitles(&with), (QStringList{"About Tarvel", "Check for Updates\u2026"}));
    actionTitled(&with, "About Tarvel")->trigger();
    actionTitled(&with, "Check for Updates\u2026")->trigger();
    EXPECT_EQ(about, 1);
    EXPECT_EQ(checks, 1);
}

TEST(EditorMenuCommands, TextSizeStepsStayInRangeAndSurviveARestart)
{
    testApplication();
    struct Case {
        double from;
        double increased;
        double decreased;
    };
    const Case cases[] = {{15, 16, 14}, {32, 32, 31}, {11, 12, 11}, {40, 32, 39}, {8, 9, 11}, {31.5, 32, 30.5}};
    for (const Case& c : cases) {
        EXPECT_EQ(EditorMenuCommands::increasedTextSize(c.from), c.increased) << c.from;
        EXPECT_EQ(EditorMenuCommands::decreasedTextSize(c.from), c.decreased) << c.from;
    }

    StoreHarness harness;
    {
        auto store = harness.launch();
        EditorMenuCommands::Context context;
        context.store = store.get();
        QMenu view;
        EditorMenuCommands::installEditorViewCommands(&view, context);
        QAction* increase = actionTitled(&view, "Increase Editor Text Size");
        ASSERT_TRUE(increase);
        EXPECT_EQ(increase->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Plus));
        EXPECT_EQ(store->appearance().editorFontSize, 15);
        for (int step = 0; step < 17; ++step)
            increase->trigger();
        EXPECT_EQ(store->appearance().editorFontSize, 32);
        increase->trigger();
        EXPECT_EQ(store->appearance().editorFontSize, 32);
        EXPECT_TRUE(increase->isEnabled());
        actionTitled(&view, "Decrease Editor Text Size")->trigger();
        EXPECT_EQ(store->appearance().editorFontSize, 31);
        store->defaults().sync();
    }
    EXPECT_EQ(harness.launch()->appearance().editorFontSize, 31);

    auto store = harness.launch();
    EditorMenuCommands::Context context;
    context.store = store.get();
    QMenu view;
    EditorMenuCommands::installEditorViewCommands(&view, context);
    actionTitled(&view, "Actual Editor Text Size")->trigger();
    EXPECT_EQ(store->appearance().editorFontSize, 15);
    store->defaults().sync();
    EXPECT_EQ(harness.stored(QStringLiteral("tarvelEditorFontSize")).toDouble(), 15);
}

TEST(EditorMenuCommands, BackAndForwardFollowTheNavigationHistory)
{
    testApplication();
    StoreHarness harness;
    auto store = harness.launch();
    QStringList moves;
    EditorMenuCommands::Context context;
    context.store = store.get();
    context.navigateBack = [&] { moves << QStringLiteral("back"); };
    context.navigateForward = [&] { moves << QStringLiteral("forward"); };
    QMenu view;
    EditorMenuCommands::installEditorViewCommands(&view, context);
    EXPECT_EQ(menuTitles(&view), (QStringList{"Back", "Forward", "-", "Increase Editor Text Size",
                                          "Decrease Editor Text Size", "Actual Editor Text Size"}));
    QAction* back = actionTitled(&view, "Back");
    QAction* forward = actionTitled(&view, "Forward");
    EXPECT_EQ(back->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_BracketLeft));
    EXPECT_EQ(forward->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_BracketRight));
    EXPECT_FALSE(back->isEnabled());
    EXPECT_FALSE(forward->isEnabled());

    auto location = [](const char* id) {
        cindral::EditorNavigationLocation l;
        l.documentID = QString::fromLatin1(id);
        l.filePath = QStringLiteral("/v/") + l.documentID;
        return l;
    };
    store->updateEditorNavigationHistory([&](cindral::EditorNavigationHistory& history) {
        history.visit(location("a"));
        history.visit(location("b"));
    });
    openMenu(&view);
    EXPECT_TRUE(back->isEnabled());
    EXPECT_FALSE(forward->isEnabled());
    back->trigger();
    forward->trigger(); // disabled: the action checks again and does nothing
    EXPECT_EQ(moves, QStringList{"back"});

    // Without the session's moves installed, the items stay disabled.
    QMenu bare;
    EditorMenuCommands::Context storeOnly;
    storeOnly.store = store.get();
    EditorMenuCommands::installEditorViewCommands(&bare, storeOnly);
    EXPECT_FALSE(actionTitled(&bare, "Back")->isEnabled());
}

#include "EditorMenuCommandsTest.moc"
