#include "Models/EditorWindowRequest.h"

#include <QFileInfo>

EditorWindowRequest EditorWindowRequest::forFile(const QString& filePath)
{
    const QFileInfo info(filePath);
    return {filePath, info.path(), info.completeBaseName()};
}

QJsonObject EditorWindowRequest::toJson() const
{
    return QJsonObject{
        {QStringLiteral("filePath"), filePath},
        {QStringLiteral("vaultPath"), vaultPath},
        {QStringLiteral("title"), title},
    };
}

std::optional<EditorWindowRequest> EditorWindowRequest::fromJson(const QJsonObject& object)
{
    const QJsonValue filePath = object.value(QStringLiteral("filePath"));
    const QJsonValue vaultPath = object.value(QStringLiteral("vaultPath"));
    const QJsonValue title = object.value(QStringLiteral("title"));
    if (!filePath.isString() || !vaultPath.isString() || !title.isString())
        return std::nullopt;
    return EditorWindowRequest{filePath.toString(), vaultPath.toString(), title.toString()};
}
