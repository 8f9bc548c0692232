#include "Views/Editor/EditorLogging.h"

#include <QCryptographicHash>

Q_LOGGING_CATEGORY(lcEditorBridge, "com.tarvel.perf.editor-bridge")
Q_LOGGING_CATEGORY(lcEditorLifecycle, "com.tarvel.perf.editor-lifecycle")
Q_LOGGING_CATEGORY(lcCodeMirror, "com.ostrevanco.tarvel.CodeMirror")
Q_LOGGING_CATEGORY(lcEditorRenderRecovery, "com.ostrevanco.tarvel.EditorRenderRecovery")

namespace EditorLogging {

QString documentKey(const std::optional<QString>& key)
{
    if (!key)
        return QStringLiteral("<none>");
    return QString::fromLatin1(
        QCryptographicHash::hash(key->toUtf8(), QCryptographicHash::Sha256).toHex().left(12));
}

} // namespace EditorLogging
