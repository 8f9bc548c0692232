#include "MenuTestSupport.h"

#include "App/EditTextCommands.h"

#include <QClipboard>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

// A native text view that performs the platform's find-panel actions.
class FindPanelView : public QWidget {
    Q_OBJECT
public:
    QList<int> tags;
    Q_INVOKABLE void performFindPanelAction(int tag) { tags << tag; }
};

namespace {

struct Page {
    bool focused = true;
    QStringList scripts;
    EditorScriptRunner runner()
    {
        return [this](const QString& script) {
            if (!focused)
                return false;
            scripts << script;
            return true;
        };
    }
};

TEST(EditTextCommands, FindAndEditorActionsRunInTheFocusedPage)
{
    testApplication();
    Page page;
    QMenu menu;
    EditTextCommandHooks hooks;
    hooks.runInFocusedEditor = page.runner();
    EditTextCommands::installEditTextCommands(&menu, hooks);
    const QPair<const char*, const char*> cases[] = {
        {"Find\u2026", "window.TarvelCM?.openFind(false);"},
        {"Find Next", "window.TarvelCM?.findNext();"},
        {"Find Previous", "window.TarvelCM?.findPrevious();"},
        {"Use Selection for Find", "window.TarvelCM?.findUseSelection();"},
        {"Jump to Selection", "window.TarvelCM?.jumpToSelection();"},
        {"Go to Line\u2026", "window.TarvelCM?.goToLine();"},
        {"Replace\u2026", "window.TarvelCM?.openFind(true);"},
        {"Replace and Find", "window.TarvelCM?.replaceNext();"},
        {"Replace All", "window.TarvelCM?.replaceAll();"},
        {"Select Next Occurrence", "window.TarvelCM?.selectNextOccurrence();"},
        {"Select All Occurrences", "window.TarvelCM?.selectAllOccurrences();"},
        {"Show Markdown Issues", "window.TarvelCM?.openLintPanel();"},
        {"Next Markdown Issue", "window.TarvelCM?.nextLintDiagnostic();"},
        {"Previous Markdown Issue", "window.TarvelCM?.previousLintDiagnostic();"},
        {"Delete Line", "window.TarvelCM?.deleteCurrentLine();"},
    };
    for (const auto& [title, script] : cases) {
        page.scripts.clear();
        QAction* action = actionTitled(&menu, QString::fromUtf8(title));
        ASSERT_TRUE(action) << title;
        action->trigger();
        EXPECT_EQ(page.scripts, QStringList{QString::fromUtf8(script)}) << title;
    }
    // The plain replace shares the page call of "Replace and Find".
    page.scripts.clear();
    EditTextCommands::performFindAction(EditorFindAction::replace, page.runner());
    EXPECT_EQ(page.scripts, QStringList{"window.TarvelCM?.replaceNext();"});
    EXPECT_EQ(actionTitled(&menu, "Find\u2026")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    EXPECT_EQ(actionTitled(&menu, "Paste and Match Style")->shortcut(),
              QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_V));
}

TEST(EditTextCommands, WithoutAPageFindFallsBackAlongTheFocusChain)
{
    testApplication();
    Page page;
    page.focused = false;
    QWidget window;
    auto* view = new FindPanelView;
    auto* field = new QLineEdit(view);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(view);
    window.show();
    QApplication::setActiveWindow(&window);
    field->setFocus();
    ASSERT_TRUE(spinUntil([&] { return QApplication::focusWidget() == field; }, 2000));

    const QPair<EditorFindAction, int> cases[] = {{EditorFindAction::showFind, 1},
                                                  {EditorFindAction::findNext, 2},
                                                  {EditorFindAction::findPrevious, 3},
                                                  {EditorFindAction::replaceAll, 4},
                                                  {EditorFindAction::replace, 5},
                                                  {EditorFindAction::replaceAndFind, 6},
                                                  {EditorFindAction::useSelectionForFind, 7},
                                                  {EditorFindAction::showReplace, 12},
                                                  {EditorFindAction::jumpToSelection, 9}};
    for (const auto& [action, tag] : cases) {
        view->tags.clear();
        EditTextCommands::performFindAction(action, page.runner());
        EXPECT_EQ(view->tags, QList<int>{tag}) << tag;
    }
    // Editor-only actions say nothing and do nothing.
    EditTextCommands::performEditorTextAction(EditorTextAction::goToLine, page.runner());
    EXPECT_TRUE(page.scripts.isEmpty());
}

TEST(EditTextCommands, PasteAsPlainText)
{
    testApplication();
    const QString text = QStringLiteral("say \"hi\"\\\nnext\u2028line");
    QGuiApplication::clipboard()->setText(text);
    Page page;
    EditTextCommands::pasteAsPlainText(page.runner());
    ASSERT_EQ(page.scripts.size(), 1);
    EXPECT_EQ(page.scripts.first(),
              QStringLiteral("window.TarvelCM?.insertPlainText(\"say \\\"hi\\\"\\\\\\nnext\\u2028line\");"));

    // Without a page the focused native field takes the plain text.
    page.focused = false;
    QLineEdit field;
    field.show();
    QApplication::setActiveWindow(&field);
    field.setFocus();
    ASSERT_TRUE(spinUntil([&] { return QApplication::focusWidget() == &field; }, 2000));
    QGuiApplication::clipboard()->setText(QStringLiteral("plain"));
    EditTextCommands::pasteAsPlainText(page.runner());
    EXPECT_EQ(field.text(), QStringLiteral("plain"));
    EXPECT_TRUE(page.scripts.size() == 1);
}

TEST(EditTextCommands, EnabledStates)
{
    testApplication();
    EditTextCommandState state;
    EditTextCommandHooks hooks;
    hooks.state = [&state] { return state; };
    hooks.runInFocusedEditor = [](const QString&) { return false; };
    QStringList calls;
    hooks.tidyMarkdownTables = [&calls] { calls << QStringLiteral("tidy"); };
    hooks.runWritingAssistant = [&calls](const QString& a) { calls << a; };
    hooks.translateSelection = [&calls](const QString& l) { calls << l; };
    QMenu menu;
    EditTextCommands::installEditTextCommands(&menu, hooks);
    QAction* tidy = actionTitled(&menu, "Tidy Markdown Tables");
    QAction* writing = actionTitled(&menu, "Writing Tools");
    QAction* translate = actionTitled(&menu, "Translate Selection");
    ASSERT_TRUE(tidy && writing && translate);

    struct Case {
        bool file, range, running;
        bool tidy, selectionTools;
    };
    const Case cases[] = {{false, false, false, false, false},
                          {true, false, false, true, false},
                          {true, true, false, true, true},
                          {true, true, true, true, false}};
    for (const Case& c : cases) {
        state = {c.file, c.range, c.running};
        emit menu.aboutToShow();
        EXPECT_EQ(tidy->isEnabled(), c.tidy);
        EXPECT_EQ(writing->isEnabled(), c.selectionTools);
        EXPECT_EQ(translate->isEnabled(), c.selectionTools);
    }
    QStringList languages;
    for (QAction* a : translate->menu()->actions())
        languages << a->text();
    EXPECT_EQ(languages, EditTextCommands::translationTargets());
    EXPECT_EQ(languages, (QStringList{"Spanish", "French", "German", "Hindi", "Japanese", "Simplified Chinese"}));
    actionTitled(&menu, "Proofread Selection")->trigger();
    actionTitled(&menu, "Professional Tone")->trigger();
    actionTitled(&menu, "Japanese")->trigger();
    EXPECT_EQ(calls, (QStringList{"fixGrammar", "professionalTone", "Japanese"}));

    // Without the store's writing tools the submenus stay disabled.
    EditTextCommandHooks bare;
    bare.state = [] { return EditTextCommandState{true, true, false}; };
    QMenu bareMenu;
    EditTextCommands::installEditTextCommands(&bareMenu, bare);
    EXPECT_FALSE(actionTitled(&bareMenu, "Writing Tools")->isEnabled());
    EXPECT_FALSE(actionTitled(&bareMenu, "Tidy Markdown Tables")->isEnabled());
}

} // namespace

#include "EditTextCommandsTest.moc"
