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
    const double from = request.value(QStringLiteral("selectionFrom")).toDouble(0);
    const double to = request.value(QStringLiteral("selectionTo")).toDouble(from);
    if (request.value(QStringLiteral("includeTextServices")).toBool(false)
        && !request.value(QStringLiteral("selectedText")).toString().isEmpty() && std::abs(to - from) >= 1) {
        menu.addSeparator();
        menu.addAction(QStringLiteral("Cut"))->setObjectName(QStringLiteral("cut"));
        menu.addAction(QStringLiteral("Copy"))->setObjectName(QStringLiteral("copy"));
        QAction* paste = menu.addAction(QStringLiteral("Paste"));
        paste->setObjectName(QStringLiteral("paste"));
        paste->setEnabled(clipboardHasText);
    }
    const auto actions = menu.actions();
    return std::any_of(actions.begin(), actions.end(), [](const QAction* a) { return !a->isSeparator(); });
}

} // namespace EditorContextMenu
