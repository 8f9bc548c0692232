#include "App/EditorMenuCommands.h"

#include "App/EditorPageScripts.h"
#include "Stores/CaptureStore.h"
#include "Views/Editor/CodeMirrorEditorView.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>

namespace EditorMenuCommands {

double increasedTextSize(double current)
{
    return std::min(current + textSizeStep, largestTextSize);
}

double decreasedTextSize(double current)
{
    return std::max(current - textSizeStep, smallestTextSize);
}

QList<FormatItem> formatItems()
{
    const auto cmd = [](Qt::Key key, Qt::KeyboardModifiers extra = {}) {
        return QKeySequence(QKeyCombination(Qt::ControlModifier | extra, key));
    };
    // "Link" and "Wikilink" use the keys the editor's own chrome shows.
    return {
        {QStringLiteral("Bold"), cmd(Qt::Key_B), QStringLiteral("bold")},
        {QStringLiteral("Italic"), cmd(Qt::Key_I), QStringLiteral("italic")},
        {QStringLiteral("Underline"), cmd(Qt::Key_U), QStringLiteral("underline")},
        {QStringLiteral("Strikethrough"), {}, QStringLiteral("strikethrough")},
        {QStringLiteral("Inline Code"), cmd(Qt::Key_QuoteLeft), QStringLiteral("inlineCode")},
        {QStringLiteral("Highlight"), {}, QStringLiteral("highlight")},
        {QStringLiteral("Clear Formatting"), {}, QStringLiteral("clearFormatting")},
        {{}, {}, {}},
        {QStringLiteral("Link"), cmd(Qt::Key_K, Qt::ShiftModifier), QStringLiteral("link")},
        {QStringLiteral("Wikilink"), cmd(Qt::Key_K, Qt::AltModifier), QStringLiteral("wikiLink")},
        {QStringLiteral("Quote"), {}, QStringLiteral("quote")},
        {QStringLiteral("Code Block"), {}, QStringLiteral("codeBlock")},
    };
}

QList<FormatItem> styleItems()
{
    QList<FormatItem> items{{QStringLiteral("Paragraph"), {}, QStringLiteral("paragraph")}};
    for (int level = 1; level <= 6; ++level) {
        const auto key = static_cast<Qt::Key>(Qt::Key_0 + level);
        items.append({QStringLiteral("Heading %1").arg(level),
                      QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::AltModifier, key)),
                      QStringLiteral("heading%1").arg(level)});
    }
    return items;
}

QList<FormatItem> listItems()
{
    return {{QStringLiteral("Bulleted List"), {}, QStringLiteral("bulletList")},
            {QStringLiteral("Numbered List"), {}, QStringLiteral("orderedList")},
            {QStringLiteral("Checklist"), {}, QStringLiteral("checklist")}};
}

namespace {

QWidget* firstInSubtree(QWidget* root, const QWidget* skip, const std::function<bool(const QWidget*)>& matches)
{
    if (matches(root))
        return root;
    for (QObject* child : root->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // Child windows are not part of this window's views.
        if (!widget || widget == skip || widget->isWindow())
            continue;
        if (QWidget* found = firstInSubtree(widget, nullptr, matches))
            return found;
    }
    return nullptr;
}

CodeMirrorEditorView* owningEditor(QWebEngineView* view)
{
    for (QWidget* ancestor = view ? view->parentWidget() : nullptr; ancestor; ancestor = ancestor->parentWidget()) {
        if (auto* editor = qobject_cast<CodeMirrorEditorView*>(ancestor))
            return editor->webView() == view ? editor : nullptr;
    }
    return nullptr;
}

void deliverFormat(QWebEngineView* view, const QString& formatName)
{
    if (CodeMirrorEditorView* editor = owningEditor(view); editor && editor->coordinator()) {
        editor->coordinator()->deliverCommand(formatCommand(formatName));
        return;
    }
    if (view->page())
        view->page()->runJavaScript(formatScript(formatName));
}

// The rich-text widget an editing action would reach from the focus.
QTextEdit* richTextTarget(QWidget* focus)
{
    for (QWidget* widget = focus; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        if (auto* edit = qobject_cast<QTextEdit*>(widget))
            return edit->isReadOnly() || !edit->acceptRichText() ? nullptr : edit;
    }
    return nullptr;
}

void toggleRichTextStyle(QTextEdit* edit, const QString& formatName)
{
    QTextCharFormat format;
    if (formatName == QLatin1StringView("bold"))
        format.setFontWeight(edit->fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
    else if (formatName == QLatin1StringView("italic"))
        format.setFontItalic(!edit->fontItalic());
    else
        format.setFontUnderline(!edit->fontUnderline());
    edit->mergeCurrentCharFormat(format);
}

// A plain text widget, or the scroll area whose viewport holds the focus.
QWidget* textWidget(QWidget* focus)
{
    const auto isText = [](QWidget* widget) {
        return qobject_cast<QTextEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget)
            || qobject_cast<QLineEdit*>(widget);
    };
    if (!focus)
        return nullptr;
    if (isText(focus))
        return focus;
    auto* area = qobject_cast<QAbstractScrollArea*>(focus->parentWidget());
    return area && area->viewport() == focus && isText(area) ? area : nullptr;
}

void undoRedoTextWidget(QWidget* widget, bool redo)
{
    if (auto* edit = qobject_cast<QTextEdit*>(widget))
        redo ? edit->redo() : edit->undo();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        redo ? plain->redo() : plain->undo();
    else if (auto* line = qobject_cast<QLineEdit*>(widget))
        redo ? line->redo() : line->undo();
}

QWidget* activeFocus(QWidget** window)
{
    *window = QApplication::activeWindow();
    return *window ? (*window)->focusWidget() : nullptr;
}

QAction* addItem(QMenu* menu, const QString& title, const QKeySequence& shortcut, std::function<void()> run)
{
    QAction* action = menu->addAction(title);
    action->setShortcut(shortcut);
    QObject::connect(action, &QAction::triggered, menu, [run = std::move(run)] { run(); });
    return action;
}

} // namespace

QWidget* nearestWebView(QWidget* focus, QWidget* window, const std::function<bool(const QWidget*)>& isWebView)
{
    if (!focus || !window)
        return nullptr;
    const std::function<bool(const QWidget*)> matches =
        isWebView ? isWebView : [](const QWidget* widget) { return qobject_cast<const QWebEngineView*>(widget) != nullptr; };
    // Going up from the focus, each ancestor's subtree is searched without the
    // branch already searched, so the web view nearest to the focus wins.
    const QWidget* searched = nullptr;
    for (QWidget* view = focus; view; view = view->isWindow() ? nullptr : view->parentWidget()) {
        if (QWidget* found = firstInSubtree(view, searched, matches))
            return found;
        searched = view;
    }
    // The walk ends at the focus's own window; web content focused in it
    // without a web view above it still finds the window's first one.
    if (EditorPageScripts::isWebEngineResponder(focus) && focus->window() != window)
        return firstInSubtree(window, nullptr, matches);
    return nullptr;
}

QWebEngineView* focusedEditorWebView()
{
    QWidget* window = nullptr;
    QWidget* focus = activeFocus(&window);
    return qobject_cast<QWebEngineView*>(nearestWebView(focus, window));
}

EditorPageCommand formatCommand(const QString& formatName)
{
    EditorPageCommand command;
    command.id = QUuid::createUuid();
    command.kind = EditorPageCommand::Kind::applyFormat;
    command.text = formatName;
    return command;
}

QString formatScript(const QString& formatName)
{
    return EditorPageScripts::editorCall(QStringLiteral("applyFormat(")
                                         + EditorPageScripts::javaScriptStringLiteral(formatName)
                                         + QLatin1Char(')'));
}

void applyEditorFormat(const QString& formatName)
{
    QWidget* window = nullptr;
    QWidget* focus = activeFocus(&window);
    applyEditorFormat(formatName, focus, window);
}

void applyEditorFormat(const QString& formatName, QWidget* focus, QWidget* window)
{
    if (auto* view = qobject_cast<QWebEngineView*>(nearestWebView(focus, window))) {
        deliverFormat(view, formatName);
        return;
    }
    static const QStringList withFallback = {QStringLiteral("bold"), QStringLiteral("italic"),
                                             QStringLiteral("underline")};
    if (!withFallback.contains(formatName))
        return;
    if (QTextEdit* edit = richTextTarget(focus))
        toggleRichTextStyle(edit, formatName);
}

void performUndoRedo(bool redo)
{
    QWidget* window = nullptr;
    QWidget* focus = activeFocus(&window);
    performUndoRedo(redo, focus, window);
}

void performUndoRedo(bool redo, QWidget* focus, QWidget* window)
{
    if (auto* view = qobject_cast<QWebEngineView*>(nearestWebView(focus, window))) {
        EditorPageScripts::runEditorUndo(view, redo);
        return;
    }
    if (QWidget* text = textWidget(focus)) {
        undoRedoTextWidget(text, redo);
        return;
    }
    if (!focus || EditorPageScripts::isWebEngineResponder(focus))
        return;
    const char* method = redo ? "redo()" : "undo()";
    for (QWidget* widget = focus; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        if (widget->metaObject()->indexOfMethod(method) >= 0) {
            QMetaObject::invokeMethod(widget, redo ? "redo" : "undo");
            return;
        }
    }
}

void installApplicationInfoCommands(QMenu* menu, const Context& context)
{
    if (context.showAboutPanel) {
        QAction* about = addItem(menu, QStringLiteral("About Tarvel"), {}, context.showAboutPanel);
        about->setMenuRole(QAction::AboutRole);
    }
    if (context.canCheckForUpdates && context.canCheckForUpdates() && context.checkForUpdates) {
        QAction* check = addItem(menu, QStringLiteral("Check for Updates\u2026"), {}, context.checkForUpdates);
        check->setMenuRole(QAction::ApplicationSpecificRole);
    }
}

void installUndoRedoCommands(QMenu* menu, const Context& context)
{
    const std::function<void(bool)> undoRedo =
        context.undoRedo ? context.undoRedo : [](bool redo) { performUndoRedo(redo); };
    addItem(menu, QStringLiteral("Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z), [undoRedo] { undoRedo(false); });
    addItem(menu, QStringLiteral("Redo"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [undoRedo] { undoRedo(true); });
}

void installEditorViewCommands(QMenu* viewMenu, const Context& context)
{
    QPointer<CaptureStore> store(context.store);
    const auto canGoBack = [store, context] {
        return store && context.navigateBack && store->editorNavigationHistory().canGoBack();
    };
    const auto canGoForward = [store, context] {
        return store && context.navigateForward && store->editorNavigationHistory().canGoForward();
    };
    QAction* back = addItem(viewMenu, QStringLiteral("Back"), QKeySequence(Qt::CTRL | Qt::Key_BracketLeft),
                            [canGoBack, context] {
                                if (canGoBack())
                                    context.navigateBack();
                            });
    QAction* forward = addItem(viewMenu, QStringLiteral("Forward"), QKeySequence(Qt::CTRL | Qt::Key_BracketRight),
                               [canGoForward, context] {
                                   if (canGoForward())
                                       context.navigateForward();
                               });
    viewMenu->addSeparator();
    const auto resize = [store](double (*next)(double)) {
        return [store, next] {
            if (store)
                store->setEditorFontSize(next(store->appearance().editorFontSize));
        };
    };
    addItem(viewMenu, QStringLiteral("Increase Editor Text Size"), QKeySequence(Qt::CTRL | Qt::Key_Plus),
            resize(&increasedTextSize));
    addItem(viewMenu, QStringLiteral("Decrease Editor Text Size"), QKeySequence(Qt::CTRL | Qt::Key_Minus),
            resize(&decreasedTextSize));
    addItem(viewMenu, QStringLiteral("Actual Editor Text Size"), QKeySequence(Qt::CTRL | Qt::Key_0),
            resize([](double) { return actualTextSize; }));

    QPointer<QAction> backGuard(back);
    QPointer<QAction> forwardGuard(forward);
    const auto refresh = [backGuard, forwardGuard, canGoBack, canGoForward] {
        if (backGuard)
            backGuard->setEnabled(canGoBack());
        if (forwardGuard)
            forwardGuard->setEnabled(canGoForward());
    };
    refresh();
    QObject::connect(viewMenu, &QMenu::aboutToShow, viewMenu, refresh);
    // Opening a note is what moves the history; the shortcuts follow it too.
    if (store)
        QObject::connect(store.data(), &CaptureStore::editorSelectionChanged, viewMenu, refresh);
}

void addFormatItems(QMenu* menu, const Context& context)
{
    const std::function<void(const QString&)> apply =
        context.applyFormat ? context.applyFormat : [](const QString& name) { applyEditorFormat(name); };
    const auto addAll = [&apply](QMenu* target, const QList<FormatItem>& items) {
        for (const FormatItem& item : items) {
            if (item.formatName.isEmpty()) {
                target->addSeparator();
                continue;
            }
            const QString name = item.formatName;
            addItem(target, item.title, item.shortcut, [apply, name] { apply(name); });
        }
    };
    const QList<FormatItem> top = formatItems();
    for (const FormatItem& item : top) {
        addAll(menu, {item});
        if (item.formatName == QLatin1StringView("wikiLink")) {
            addAll(menu->addMenu(QStringLiteral("Style")), styleItems());
            addAll(menu->addMenu(QStringLiteral("Lists")), listItems());
        }
    }
}

QMenu* installFormatMenu(QMenuBar* menuBar, const Context& context)
{
    QMenu* menu = menuBar->addMenu(QStringLiteral("Format"));
    menu->setObjectName(QStringLiteral("formatMenu"));
    addFormatItems(menu, context);
    return menu;
}

} // namespace EditorMenuCommands
