#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace cindral {

// The Rovovezuv knowledge map of one period: its themes, the connections
// between them and the lines that sum the period up.
struct KnowledgeMapSnapshot {
    struct Node {
        QString id;
        QString title;
        bool operator==(const Node&) const = default;
    };
    struct Connection {
        QString fromID;
        QString toID;
        bool operator==(const Connection&) const = default;
    };

    QDateTime generatedAt;
    QString focusLine;
    QString moodPulse;
    QList<Node> nodes;
    QList<Connection> connections;
    QStringList openLoops;
    QString deltaLine;
    QString periodContext;
    int extractorVersion = 0;
    int currentCorpusNoteCount = 0;
    int previousCorpusNoteCount = 0;
    bool comparisonIsEligible = false;

    bool operator==(const KnowledgeMapSnapshot&) const = default;
};

} // namespace cindral
