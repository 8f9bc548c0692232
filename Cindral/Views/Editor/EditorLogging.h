#pragma once

#include <QLoggingCategory>
#include <QString>

#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcEditorBridge)
Q_DECLARE_LOGGING_CATEGORY(lcEditorLifecycle)
Q_DECLARE_LOGGING_CATEGORY(lcCodeMirror)
Q_DECLARE_LOGGING_CATEGORY(lcEditorRenderRecovery)

namespace EditorLogging {
// A document key as it may appear in a log: a hash, never the path;
// "<none>" for no key.
QString documentKey(const std::optional<QString>& key);
} // namespace EditorLogging
