#include "VaultIndex/CanvasDocument.h"

#include "Platform/UnicodeText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace cindral {

std::expected<CanvasDocument, CanvasDocument::DecodeError> CanvasDocument::decode(const QByteArray& bytes)
{
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !json.isObject())
        return std::unexpected(DecodeError{});
    const QJsonObject root = json.object();
    const QJsonValue nodes = root.value(QLatin1String("nodes"));
    const QJsonValue edges = root.value(QLatin1String("edges"));
    if ((!nodes.isUndefined() && !nodes.isArray()) || (!edges.isUndefined() && !edges.isArray()))
        return std::unexpected(DecodeError{});

    CanvasDocument document;
    for (const QJsonValue& value : nodes.toArray()) {
        if (!value.isObject())
            return std::unexpected(DecodeError{});
        const QJsonObject object = value.toObject();
        Node node;
        node.id = object.value(QLatin1String("id")).toString();
        node.type = object.value(QLatin1String("type")).toString();
        node.text = object.value(QLatin1String("text")).toString();
        node.file = object.value(QLatin1String("file")).toString();
        node.url = object.value(QLatin1String("url")).toString();
        node.label = object.value(QLatin1String("label")).toString();
        document.nodes.append(node);
    }
    for (const QJsonValue& value : edges.toArray()) {
        if (!value.isObject())
            return std::unexpected(DecodeError{});
        const QJsonObject object = value.toObject();
        document.edges.append(Edge{object.value(QLatin1String("id")).toString(),
                                   object.value(QLatin1String("label")).toString()});
    }
    return document;
}

QString CanvasDocument::searchProjection() const
{
    QStringList lines;
    const auto add = [&lines](const QString& piece) {
        const QString trimmed = UnicodeText::trimmedWhitespaceAndNewlines(piece);
        if (!trimmed.isEmpty())
            lines.append(trimmed);
    };
    for (const Node& node : nodes) {
        if (node.type == QLatin1String("text")) {
            add(node.text);
        } else if (node.type == QLatin1String("file")) {
            const QString file = UnicodeText::trimmedWhitespaceAndNewlines(node.file);
            if (!file.isEmpty())
                lines.append(QStringLiteral("[[") + file + QStringLiteral("]]"));
        } else if (node.type == QLatin1String("link")) {
            add(node.url);
        } else if (node.type == QLatin1String("group")) {
            const QString label = UnicodeText::trimmedWhitespaceAndNewlines(node.label);
            if (!label.isEmpty())
                lines.append(QStringLiteral("# ") + label);
        }
    }
    for (const Edge& edge : edges)
        add(edge.label);
    return lines.join(QLatin1Char('\n'));
}

} // namespace cindral
