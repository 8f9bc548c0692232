#pragma once

#include <QList>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

// Process-wide registry through which code that needs a note's whole text
// (saving, switching or closing notes, quitting) first lets the editor page
// commit table edits it still holds. Every editor registers under its own
// id; handlers hold their editor weakly. Main thread only.
class TarvelEditorTableFlushCenter {
public:
    using ActiveHandler = std::function<void(std::function<void()> completion)>;
    using HandoffHandler = std::function<void(std::function<void(bool adopted)> completion)>;

    static void registerActiveEditor(const QUuid& editorID, ActiveHandler handler);
    static void registerHandoff(const QUuid& editorID, const QString& documentKey, HandoffHandler handler);
    static void removeHandoff(const QUuid& editorID);
    static void unregister(const QUuid& editorID);

    static bool hasPendingHandoff(const QString& documentKey);
    static std::optional<QUuid> activeEditorID();
    static bool isRegisteredActive(const QUuid& editorID);
    static std::optional<QString> handoffDocumentKey(const QUuid& editorID);

    // The completion runs once: with the handler's answer when it comes
    // within `timeout` seconds, with false after it; with true at once when
    // no editor holds a hand-off for the document.
    static void flush(const QString& documentKey, double timeout, std::function<void(bool)> completion);
    // The completion runs once, when the active editor has flushed or after
    // `timeout` seconds; at once without an active editor.
    static void flushActiveEditor(double timeout, std::function<void()> completion);

private:
    struct Handoff {
        QUuid id;
        QString documentKey;
        HandoffHandler handler;
    };
    struct Active {
        QUuid id;
        ActiveHandler handler;
    };
    struct State {
        std::optional<QUuid> activeEditorID;
        QList<Active> active;     // in registration order
        QList<Handoff> handoffs;  // in registration order
    };
    static State& state();
};
