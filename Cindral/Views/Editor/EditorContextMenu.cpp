#include "Views/Editor/EditorContextMenu.h"

#include <QAction>
#include <QJsonArray>
#include <QMenu>

namespace EditorContextMenu {

bool build(QMenu& menu, const QJsonObject& request, bool clipboardHasText)
{
    const QString menuID = request.value(QStringLiteral("menuID")).toString();
    const QString token = request.value(QStringLiteral("documentToken")).toString();
    menu.setTitle(request.value(QStringLiteral("label")).toString(QStringLiteral("Editor Actions")));
    for (const QJsonValue& entry : request.value(QStringLiteral("items")).toArray()) {
        const QJsonObject item = entry.toObject();
        if (item.value(QStringLiteral("separator")).toBool(false)) {
            menu.addSeparator();
            continue;
        }
        const QJsonValue actionID = item.value(QStringLiteral("actionID"));
        if (!actionID.isString())
            continue;
        QAction* action = menu.addAction(item.value(QStringLiteral("title")).toString());
        action->setEnabled(item.value(QStringLiteral("enabled")).toBool(true));
        if (item.value(QStringLiteral("state")).toBool(false)) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        action->setData(QVariant::fromValue(Choice{menuID, actionID.toString(), token}));
    }
    if (selectionRange(request)) {
        menu.addSeparator();
        menu.addAction(QStringLiteral("Cut"))->setObjectName(QStringLiteral("cut"));
        menu.addAction(QStringLiteral("Copy"))->setObjectName(QStringLiteral("copy"));
        QAction* paste = menu.addAction(QStringLiteral("Paste"));
        paste->setObjectName(QStringLiteral("paste"));
        paste->setEnabled(clipboardHasText);
    }
    return hasItems(menu);
}

std::optional<MarkdownEditorTextRange> selectionRange(const QJsonObject& request)
{
    // The page may name the ends "from" and "to".
    const QJsonValue fromValue = request.contains(QStringLiteral("selectionFrom")) ? request.value(QStringLiteral("selectionFrom"))
                                                                                   : request.value(QStringLiteral("from"));
    const QJsonValue toValue = request.contains(QStringLiteral("selectionTo")) ? request.value(QStringLiteral("selectionTo"))
                                                                               : request.value(QStringLiteral("to"));
    const double from = fromValue.toDouble(0);
    const double to = toValue.toDouble(from);
    const qint64 location = static_cast<qint64>(std::min(from, to));
    const qint64 length = static_cast<qint64>(std::abs(to - from));
    if (!request.value(QStringLiteral("includeTextServices")).toBool(false)
        || request.value(QStringLiteral("selectedText")).toString().isEmpty() || length < 1)
        return std::nullopt;
    return MarkdownEditorTextRange{location, length};
}

void appendSystemItems(QMenu& menu, const Services& services)
{
    if (!services.translate && !services.writingAction)
        return;
    if (hasItems(menu))
        menu.addSeparator();
    const auto addItem = [](QMenu* to, const QString& title, std::function<void()> perform) {
        QAction* action = to->addAction(title);
        action->setData(QVariant::fromValue(SystemAction{std::move(perform)}));
    };
    if (services.translate) {
        QMenu* translate = menu.addMenu(QStringLiteral("Translate"));
        for (const char* language : {"English", "Spanish", "French", "German", "Hindi", "Japanese"}) {
            const QString name = QString::fromLatin1(language);
            addItem(translate, name, [run = services.translate, name] { run(name); });
        }
    }
    if (services.writingAction) {
        QMenu* writing = menu.addMenu(QStringLiteral("Writing Tools"));
        const std::pair<const char*, const char*> actions[] = {
            {"Fix Grammar", "fixGrammar"},           {"Rewrite Clearly", "rewriteClear"},
            {"Shorten", "shorten"},                  {"Professional Tone", "professionalTone"},
            {"Warmer Tone", "warmerTone"},           {"Summarize", "summarize"},
        };
        for (const auto& [title, action] : actions) {
            const QString name = QString::fromLatin1(action);
            addItem(writing, QString::fromLatin1(title), [run = services.writingAction, name] { run(name); });
        }
    }
}

bool hasItems(const QMenu& menu)
{
    const auto actions = menu.actions();
    return std::any_of(actions.begin(), actions.end(), [](const QAction* a) { return !a->isSeparator(); });
}

} // namespace EditorContextMenu
