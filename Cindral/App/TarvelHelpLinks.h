#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QObject;

// The online user guide (with the copy shipped beside the application as
// its fallback) and the community page.
namespace TarvelHelpLinks {

const QUrl& userGuideURL();
const QUrl& communityURL();

inline constexpr int reachabilityTimeoutMs = 3000;

// What opening the guide touches; every empty field takes the real one.
struct Environment {
    // Opens an address or file in the user's default application.
    std::function<void(const QUrl&)> open;
    // The offline guide "TarvelUserGuide.md", when it ships with the application.
    std::function<std::optional<QString>()> bundledGuidePath;
    std::function<void()> showMissingGuideAlert;
    QNetworkAccessManager* network = nullptr;
    // The online guide's address; `userGuideURL()` when empty.
    QUrl guideURL;
    int timeoutMs = reachabilityTimeoutMs;
};

// A HEAD request that skips every cache: reachable only for an HTTP status
// from 200 to 399 within the time-out. `done` runs once, on the main thread,
// unless `context` is gone.
void isReachable(const QUrl& url, QObject* context, std::function<void(bool)> done, const Environment& environment = {});
// The online guide when the site answers, else the offline copy; `done`
// runs once either has been opened or the alert was shown.
void openUserGuide(QObject* context, std::function<void()> done = {}, const Environment& environment = {});
// The offline copy, or the missing-guide alert.
void openBundledUserGuide(const Environment& environment = {});
// Where the offline copy is looked for: beside the program, then the
// application's shared data folders.
std::optional<QString> findBundledUserGuide();

} // namespace TarvelHelpLinks
