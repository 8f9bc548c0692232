#include "App/EditTextCommands.h"

#include "App/EditorMenuCommands.h"
#include "App/EditorPageScripts.h"

#include <QCoreApplication>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QMetaObject>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QThread>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

namespace EditTextCommands {

const QStringList& translationTargets()
{
    static const QStringList targets = {QStringLiteral("Spanish"),  QStringLiteral("French"),
                                        QStringLiteral("German"),   QStringLiteral("Hindi"),
                                        QStringLiteral("Japanese"), QStringLiteral("Simplified Chinese")};
    return targets;
}

QWebEngineView* focusedEditorPage()
{
    return EditorMenuCommands::focusedEditorWebView();
}

EditorScriptRunner focusedEditorRunner()
{
    return [](const QString& script) {
        QWebEngineView* view = focusedEditorPage();
        if (!view || !view->page())
            return false;
        view->page()->runJavaScript(script);
        return true;
    };
}

namespace {

// Offers a method to the focused widget and then to each of its parents, as
// a responder chain would; true when one of them took it.
template <typename... Args>
bool sendAlongFocusChain(const char* method, Args... args)
{
    const QByteArray signature = QByteArray(method);
    for (QObject* object = QApplication::focusWidget(); object; object = object->parent()) {
        const QMetaObject* meta = object->metaObject();
        for (int i = 0; i < meta->methodCount(); ++i) {
            if (meta->method(i).name() == signature && meta->method(i).parameterCount() == int(sizeof...(Args)))
                return QMetaObject::invokeMethod(object, method, Qt::DirectConnection, args...);
        }
    }
    return false;
}

bool insertIntoFocusedText(const QString& text)
{
    QWidget* focus = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focus); line && !line->isReadOnly()) {
        line->insert(text);
        return true;
    }
    if (auto* edit = qobject_cast<QTextEdit*>(focus); edit && !edit->isReadOnly()) {
        edit->insertPlainText(text);
        return true;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(focus); plain && !plain->isReadOnly()) {
        plain->insertPlainText(text);
        return true;
    }
    return sendAlongFocusChain("insertText", Q_ARG(QString, text));
}

} // namespace

void performFindAction(EditorFindAction action, const EditorScriptRunner& run)
{
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
    if (run && run(EditorPageScripts::editorCall(EditorFindActions::scriptCall(action))))
        return;
    sendAlongFocusChain("performFindPanelAction", Q_ARG(int, EditorFindActions::nativeFindPanelTag(action)));
}

void performEditorTextAction(EditorTextAction action, const EditorScriptRunner& run)
{
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
    if (run)
        run(EditorPageScripts::editorCall(EditorTextActions::scriptCall(action)));
}

void performEditorTextAction(EditorTextAction action, QWebEngineView* view)
{
    if (!view)
        view = focusedEditorPage();
    if (!view || !view->page())
        return;
    view->page()->runJavaScript(EditorPageScripts::editorCall(EditorTextActions::scriptCall(action)));
}

void pasteAsPlainText(const EditorScriptRunner& run)
{
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const std::optional<QString> text =
        data && data->hasText() ? std::optional<QString>(data->text()) : std::nullopt;
    if (text && run
        && run(EditorPageScripts::editorCall(QStringLiteral("insertPlainText(")
                                             + EditorPageScripts::javaScriptStringLiteral(*text)
                                             + QLatin1Char(')'))))
        return;
    if (sendAlongFocusChain("pasteAsPlainText"))
        return;
    if (text)
        insertIntoFocusedText(*text);
}

void installEditTextCommands(QMenu* menu, const EditTextCommandHooks& hooks)
{
    const EditorScriptRunner run = hooks.runInFocusedEditor ? hooks.runInFocusedEditor : focusedEditorRunner();
    auto add = [](QMenu* into, const QString& title, const QKeySequence& shortcut, std::function<void()> action) {
        QAction* item = into->addAction(title);
        item->setShortcut(shortcut);
        QObject::connect(item, &QAction::triggered, into, [action = std::move(action)] {
            Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
            action();
        });
        return item;
    };
    auto find = [run](EditorFindAction action) { return [run, action] { performFindAction(action, run); }; };
    auto editor = [run](EditorTextAction action) { return [run, action] { performEditorTextAction(action, run); }; };

    add(menu, QStringLiteral("Paste and Match Style"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_V),
        [run] { pasteAsPlainText(run); });
    menu->addSeparator();
    QAction* tidy = add(menu, QStringLiteral("Tidy Markdown Tables"), {}, [hooks] {
        if (hooks.tidyMarkdownTables)
            hooks.tidyMarkdownTables();
    });
    menu->addSeparator();

    QMenu* findMenu = menu->addMenu(QStringLiteral("Find"));
    add(findMenu, QStringLiteral("Find\u2026"), QKeySequence(Qt::CTRL | Qt::Key_F), find(EditorFindAction::showFind));
    add(findMenu, QStringLiteral("Find Next"), QKeySequence(Qt::CTRL | Qt::Key_G), find(EditorFindAction::findNext));
    add(findMenu, QStringLiteral("Find Previous"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G),
        find(EditorFindAction::findPrevious));
    findMenu->addSeparator();
    add(findMenu, QStringLiteral("Use Selection for Find"), QKeySequence(Qt::CTRL | Qt::Key_E),
        find(EditorFindAction::useSelectionForFind));
    add(findMenu, QStringLiteral("Jump to Selection"), QKeySequence(Qt::CTRL | Qt::Key_J),
        find(EditorFindAction::jumpToSelection));
    findMenu->addSeparator();
    add(findMenu, QStringLiteral("Go to Line\u2026"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_G),
        editor(EditorTextAction::goToLine));

    QMenu* replaceMenu = menu->addMenu(QStringLiteral("Replace"));
    add(replaceMenu, QStringLiteral("Replace\u2026"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F),
        find(EditorFindAction::showReplace));
    add(replaceMenu, QStringLiteral("Replace and Find"), {}, find(EditorFindAction::replaceAndFind));
    add(replaceMenu, QStringLiteral("Replace All"), {}, find(EditorFindAction::replaceAll));

    QMenu* selectionMenu = menu->addMenu(QStringLiteral("Selection"));
    add(selectionMenu, QStringLiteral("Select Next Occurrence"), QKeySequence(Qt::CTRL | Qt::Key_D),
        editor(EditorTextAction::selectNextOccurrence));
    add(selectionMenu, QStringLiteral("Select All Occurrences"), {}, editor(EditorTextAction::selectAllOccurrences));
    selectionMenu->addSeparator();
    add(selectionMenu, QStringLiteral("Show Markdown Issues"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M),
        editor(EditorTextAction::showLintPanel));
    add(selectionMenu, QStringLiteral("Next Markdown Issue"), {}, editor(EditorTextAction::nextLintDiagnostic));
    add(selectionMenu, QStringLiteral("Previous Markdown Issue"), {},
        editor(EditorTextAction::previousLintDiagnostic));

    add(menu, QStringLiteral("Delete Line"), {}, editor(EditorTextAction::deleteLine));

    QMenu* writingMenu = menu->addMenu(QStringLiteral("Writing Tools"));
    for (const auto& [title, action] : {std::pair{QStringLiteral("Proofread Selection"), QStringLiteral("fixGrammar")},
                                        std::pair{QStringLiteral("Professional Tone"), QStringLiteral("professionalTone")}}) {
        add(writingMenu, title, {}, [hooks, action] {
            if (hooks.runWritingAssistant)
                hooks.runWritingAssistant(action);
        });
    }
    QMenu* translateMenu = menu->addMenu(QStringLiteral("Translate Selection"));
    for (const QString& language : translationTargets()) {
        add(translateMenu, language, {}, [hooks, language] {
            if (hooks.translateSelection)
                hooks.translateSelection(language);
        })->setObjectName(language);
    }
    menu->addSeparator();

    auto refresh = [hooks, tidy, writingMenu, translateMenu] {
        const EditTextCommandState state = hooks.state ? hooks.state() : EditTextCommandState{};
        tidy->setEnabled(bool(hooks.tidyMarkdownTables) && state.hasSelectedMarkdownFile);
        const bool selectionTools = state.hasSelectedMarkdownRange && !state.isWritingAssistantRunning;
        writingMenu->menuAction()->setEnabled(bool(hooks.runWritingAssistant) && selectionTools);
        translateMenu->menuAction()->setEnabled(bool(hooks.translateSelection) && selectionTools);
    };
    refresh();
    QObject::connect(menu, &QMenu::aboutToShow, menu, refresh);
    if (hooks.observe)
        hooks.observe(menu, refresh);
}

} // namespace EditTextCommands
