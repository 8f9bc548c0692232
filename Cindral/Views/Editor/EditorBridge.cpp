#include "Views/Editor/EditorBridge.h"

#include <QJsonDocument>
#include <QPointer>

EditorBridge::EditorBridge(QObject* parent)
    : QObject(parent)
{
}

QJsonValue EditorBridge::parseBody(const QString& json)
{
    // Wrapped so that bare texts, numbers and null parse too.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray("[") + json.toUtf8() + QByteArray("]"), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray() || document.array().size() != 1)
        return QJsonValue(QJsonValue::Undefined);
    return document.array().at(0);
}

static QString encodeValue(const QJsonValue& value)
{
    QJsonArray wrapper{value};
    QByteArray json = QJsonDocument(wrapper).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

void EditorBridge::call(const QString& functionName, const QJsonArray& args, CallCompletion completion)
{
    const QString callId = QString::number(m_nextCallId++);
    if (completion)
        m_pendingCalls.insert(callId, std::move(completion));
    emit callPage(callId, functionName, QString::fromUtf8(QJsonDocument(args).toJson(QJsonDocument::Compact)));
}

void EditorBridge::failPendingCalls(const QString& error)
{
    const auto pending = std::exchange(m_pendingCalls, {});
    for (const auto& completion : pending)
        completion(QJsonValue(), error);
}

void EditorBridge::post(const QString& handlerName, const QString& bodyJson)
{
    if (m_onMessage)
        m_onMessage(handlerName, parseBody(bodyJson));
}

void EditorBridge::request(const QString& handlerName, const QString& bodyJson, const QString& requestId)
{
    QPointer<EditorBridge> self(this);
    ReplyFunction answer = [self, requestId, answered = false](const QJsonValue& value, const QString& error) mutable {
        if (answered || !self)
            return;
        answered = true;
        emit self->reply(requestId, error.isEmpty() ? encodeValue(value) : QString(), error);
    };
    if (!m_onRequest) {
        answer(QJsonValue(), QStringLiteral("unsupported"));
        return;
    }
    m_onRequest(handlerName, parseBody(bodyJson), std::move(answer));
}

void EditorBridge::callResult(const QString& callId, const QString& resultJson, const QString& error)
{
    const auto completion = m_pendingCalls.take(callId);
    if (!completion)
        return;
    completion(error.isEmpty() ? parseBody(resultJson) : QJsonValue(), error);
}
