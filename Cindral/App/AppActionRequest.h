#pragma once

#include <QString>

#include <functional>
#include <optional>

// Application-level actions that the URL router, the command palette and the
// intents hand to one performer.
enum class AppActionRequest { quickCapture, voiceCapture, jumpToNote, askTarvel, showTarvel, openDailyNote, openToday };

// The one performer of app actions and the slot a request waits in until the
// main window's content installs it. Main thread only.
class AppActionDispatch {
public:
    using Performer = std::function<void(AppActionRequest)>;

    static AppActionDispatch& shared();

    // Performs now when a performer exists, otherwise keeps the request
    // (replacing any request already waiting).
    void dispatch(AppActionRequest request);
    // Installs the performer and performs a waiting request once.
    void installPerformer(Performer performer);

    bool hasPerformer() const { return static_cast<bool>(m_performer); }
    std::optional<AppActionRequest> pendingRequest() const { return m_pending; }
    // For tests: back to the state at launch.
    void reset();

private:
    Performer m_performer;
    std::optional<AppActionRequest> m_pending;
};

// The "action" value of the "TarvelGlobalShortcutPressed" notification a
// request is performed as, or nothing for those the performer runs itself.
std::optional<QString> globalShortcutAction(AppActionRequest request);
