#include "Views/Editor/TarvelEditorTableFlushCenter.h"

#include <QCoreApplication>
#include <QTimer>

#include <memory>

TarvelEditorTableFlushCenter::State& TarvelEditorTableFlushCenter::state()
{
    static State s;
    return s;
}

void TarvelEditorTableFlushCenter::registerActiveEditor(const QUuid& editorID, ActiveHandler handler)
{
    auto& active = state().active;
    const auto it = std::find_if(active.begin(), active.end(), [&](const Active& a) { return a.id == editorID; });
    if (it != active.end())
        it->handler = std::move(handler);
    else
        active.append({editorID, std::move(handler)});
    state().activeEditorID = editorID;
}

void TarvelEditorTableFlushCenter::registerHandoff(const QUuid& editorID, const QString& documentKey,
                                                   HandoffHandler handler)
{
    auto& handoffs = state().handoffs;
    const auto it = std::find_if(handoffs.begin(), handoffs.end(), [&](const Handoff& h) { return h.id == editorID; });
    if (it != handoffs.end()) {
        it->documentKey = documentKey;
        it->handler = std::move(handler);
    } else {
        handoffs.append({editorID, documentKey, std::move(handler)});
    }
}

void TarvelEditorTableFlushCenter::removeHandoff(const QUuid& editorID)
{
    state().handoffs.removeIf([&](const Handoff& h) { return h.id == editorID; });
}

void TarvelEditorTableFlushCenter::unregister(const QUuid& editorID)
{
    auto& s = state();
    s.active.removeIf([&](const Active& a) { return a.id == editorID; });
    removeHandoff(editorID);
    if (s.activeEditorID == editorID)
        s.activeEditorID = s.active.isEmpty() ? std::nullopt : std::optional<QUuid>(s.active.first().id);
}

bool TarvelEditorTableFlushCenter::hasPendingHandoff(const QString& documentKey)
{
    const auto& handoffs = state().handoffs;
    return std::any_of(handoffs.begin(), handoffs.end(), [&](const Handoff& h) { return h.documentKey == documentKey; });
}

std::optional<QUuid> TarvelEditorTableFlushCenter::activeEditorID()
{
    return state().activeEditorID;
}

bool TarvelEditorTableFlushCenter::isRegisteredActive(const QUuid& editorID)
{
    const auto& active = state().active;
    return std::any_of(active.begin(), active.end(), [&](const Active& a) { return a.id == editorID; });
}

std::optional<QString> TarvelEditorTableFlushCenter::handoffDocumentKey(const QUuid& editorID)
{
    for (const Handoff& h : state().handoffs) {
        if (h.id == editorID)
            return h.documentKey;
    }
    return std::nullopt;
}

void TarvelEditorTableFlushCenter::flush(const QString& documentKey, double timeout,
                                         std::function<void(bool)> completion)
{
    const auto& s = state();
    const Handoff* chosen = nullptr;
    if (s.activeEditorID) {
        for (const Handoff& h : s.handoffs) {
            if (h.id == *s.activeEditorID && h.documentKey == documentKey)
                chosen = &h;
        }
    }
    if (!chosen) {
        for (const Handoff& h : s.handoffs) {
            if (h.documentKey == documentKey) {
                chosen = &h;
                break;
            }
        }
    }
    if (!chosen) {
        if (completion)
            completion(true);
        return;
    }
    auto fired = std::make_shared<bool>(false);
    auto once = [fired, completion](bool adopted) {
        if (*fired)
            return;
        *fired = true;
        if (completion)
            completion(adopted);
    };
    const HandoffHandler handler = chosen->handler; // the handler may change the registry
    QTimer::singleShot(static_cast<int>(timeout * 1000), QCoreApplication::instance(), [once] { once(false); });
    handler(once);
}

void TarvelEditorTableFlushCenter::flushActiveEditor(double timeout, std::function<void()> completion)
{
    const auto& s = state();
    const auto it = !s.activeEditorID ? s.active.cend()
                                      : std::find_if(s.active.cbegin(), s.active.cend(),
                                                     [&](const Active& a) { return a.id == *s.activeEditorID; });
    if (it == s.active.cend()) {
        if (completion)
            completion();
        return;
    }
    auto fired = std::make_shared<bool>(false);
    auto once = [fired, completion] {
        if (*fired)
            return;
        *fired = true;
        if (completion)
            completion();
    };
    const ActiveHandler handler = it->handler;
    QTimer::singleShot(static_cast<int>(timeout * 1000), QCoreApplication::instance(), once);
    handler(once);
}
