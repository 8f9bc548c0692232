#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <expected>

namespace cindral {

// The parts of a JSON Canvas document the vault index reads: its nodes and
// edge labels, enough for the canvas's full-text projection.
struct CanvasDocument {
    struct Node {
        QString id;
        QString type; // "text", "file", "link", "group"
        QString text;
        QString file;
        QString url;
        QString label;
        bool operator==(const Node&) const = default;
    };
    struct Edge {
        QString id;
        QString label;
        bool operator==(const Edge&) const = default;
    };

    QList<Node> nodes;
    QList<Edge> edges;

    struct DecodeError {
        QString message() const { return QStringLiteral("Not a JSON Canvas file."); }
    };

    static std::expected<CanvasDocument, DecodeError> decode(const QByteArray& bytes);

    // One line per node with content, then one per edge label; pieces
    // trimmed, empty ones left out, joined by line breaks.
    QString searchProjection() const;
};

} // namespace cindral
