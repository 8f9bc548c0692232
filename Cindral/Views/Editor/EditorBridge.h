#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonValue>
#include <QObject>
#include <QString>

#include <functional>

// The page's one channel to the host, published on the QWebChannel as
// "tarvelHost". The page shim turns window.webkit.messageHandlers posts into
// post()/request(); calls into the page go out as callPage with their
// arguments as JSON, never as script text.
class EditorBridge : public QObject {
    Q_OBJECT
public:
    using MessageHandler = std::function<void(const QString& name, const QJsonValue& body)>;
    using ReplyFunction = std::function<void(const QJsonValue& reply, const QString& error)>;
    using RequestHandler = std::function<void(const QString& name, const QJsonValue& body, ReplyFunction reply)>;
    using CallCompletion = std::function<void(const QJsonValue& result, const QString& error)>;

    explicit EditorBridge(QObject* parent = nullptr);

    void setMessageHandler(MessageHandler handler) { m_onMessage = std::move(handler); }
    void setRequestHandler(RequestHandler handler) { m_onRequest = std::move(handler); }

    // Runs window.TarvelCM[functionName](...args) in the page; the completion
    // gets the awaited result or the page's error.
    void call(const QString& functionName, const QJsonArray& args, CallCompletion completion = {});
    // Drops every unanswered call with this error (the page went away).
    void failPendingCalls(const QString& error);

    Q_INVOKABLE void post(const QString& handlerName, const QString& bodyJson);
    Q_INVOKABLE void request(const QString& handlerName, const QString& bodyJson, const QString& requestId);
    Q_INVOKABLE void callResult(const QString& callId, const QString& resultJson, const QString& error);

    static QJsonValue parseBody(const QString& json);

signals:
    void reply(const QString& requestId, const QString& replyJson, const QString& error);
    void callPage(const QString& callId, const QString& functionName, const QString& argsJson);

private:
    MessageHandler m_onMessage;
    RequestHandler m_onRequest;
    QHash<QString, CallCompletion> m_pendingCalls;
    quint64 m_nextCallId = 1;
};
