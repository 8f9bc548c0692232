#include "App/EditorPageScripts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaObject>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace EditorPageScripts {

bool isWebEngineResponder(const QObject* responder)
{
    for (const QMetaObject* meta = responder ? responder->metaObject() : nullptr; meta;
         meta = meta->superClass()) {
        const QLatin1StringView name(meta->className());
        if (name.contains(QLatin1StringView("WebEngine")) || name.contains(QLatin1StringView("RenderWidgetHostView")))
            return true;
    }
    return false;
}

QString javaScriptStringLiteral(const QString& text)
{
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    const QString decoded = QString::fromUtf8(json);
    if (decoded.size() < 2 || !decoded.startsWith(QLatin1Char('[')) || !decoded.endsWith(QLatin1Char(']')))
        return QStringLiteral("\"\"");
    QString literal = decoded.mid(1, decoded.size() - 2);
    // Line and paragraph separators end a string literal in older script
    // engines; escaped they are the same characters.
    literal.replace(QChar(0x2028), QStringLiteral("\\u2028"));
    literal.replace(QChar(0x2029), QStringLiteral("\\u2029"));
    return literal;
}

QString editorCall(const QString& call)
{
    return QStringLiteral("window.TarvelCM?.") + call + QLatin1Char(';');
}

void runEditorUndo(QWebEngineView* view, bool redo)
{
    if (!view || !view->page())
        return;
    view->page()->runJavaScript(editorCall(redo ? QStringLiteral("redo()") : QStringLiteral("undo()")));
}

} // namespace EditorPageScripts
