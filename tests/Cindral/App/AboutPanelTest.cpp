#include "MenuTestSupport.h"

#include "App/AboutPanel.h"
#include "App/TarvelBuildInfo.h"
#include "App/TarvelHelpLinks.h"

#include <QDialog>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(AboutPanel, CreditsTextInOrder)
{
    const QString credits = AboutPanel::creditsText(QStringLiteral("Local build \u00B7 built 1 May 2026 \u00B7 abc123"));
    const QStringList lines = credits.split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 7);
    EXPECT_EQ(lines[0], QStringLiteral("Your notes, meetings, and research, together on your Mac. All in plain Markdown "
                                       "files you own."));
    EXPECT_EQ(lines[1], QString());
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Local-first by design. No account, no tracking.")));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("use your own provider key or Apple Intelligence.")));
    EXPECT_EQ(lines[3], QString());
    // The provenance line stands between the second paragraph and the heading.
    EXPECT_EQ(lines[4], QStringLiteral("Local build \u00B7 built 1 May 2026 \u00B7 abc123"));
    EXPECT_EQ(lines[5], QString());
    EXPECT_EQ(lines[6], QStringLiteral("Acknowledgements"));
    const QStringList roles = {"Editor: CodeMirror 6 (MIT)", "Math rendering: KaTeX (MIT)", "Diagrams: Mermaid (MIT)",
                               "Speech-to-text: whisper.cpp (MIT)", "Markdown parsing:",
                               "CommonMark parsing: cmark-gfm (Apache 2.0)", "Speaker diarization:",
                               "Compression: zlib (zlib license)"};
    ASSERT_EQ(lines.size(), 7 + roles.size());
    for (int i = 0; i < roles.size(); ++i) {
        EXPECT_TRUE(lines[7 + i].startsWith(roles[i])) << lines[7 + i].toStdString();
        EXPECT_TRUE(lines[7 + i].endsWith(QLatin1Char('.'))) << lines[7 + i].toStdString();
    }
    EXPECT_TRUE(lines[8].contains(QStringLiteral("KaTeX fonts licensed under SIL OFL 1.1.")));
    EXPECT_TRUE(lines[13].endsWith(QStringLiteral("Licensed under CC-BY-4.0.")));
    EXPECT_TRUE(lines[13].contains(QStringLiteral("pyannote")) && lines[13].contains(QStringLiteral("WeSpeaker")));
    EXPECT_FALSE(credits.endsWith(QLatin1Char('\n')));
}

TEST(AboutPanel, OptionsAndPanel)
{
    testApplication();
    const AboutPanel::Options options = AboutPanel::currentOptions();
    EXPECT_EQ(options.applicationName, QStringLiteral("Tarvel"));
    EXPECT_FALSE(options.applicationVersion.isEmpty());
    EXPECT_EQ(options.version, QStringLiteral("Build ") + TarvelBuildInfo::currentBuildNumber());
    EXPECT_TRUE(options.credits.contains(TarvelBuildInfo::buildProvenanceLine()));

    AboutPanel::presentAboutPanel();
    AboutPanel::presentAboutPanel();
    QList<QDialog*> panels;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1StringView("TarvelAboutPanel") && widget->isVisible())
            panels << qobject_cast<QDialog*>(widget);
    }
    ASSERT_EQ(panels.size(), 1);
    EXPECT_EQ(panels[0]->findChild<QTextBrowser*>(QStringLiteral("aboutCredits"))->toPlainText(), options.credits);
    EXPECT_EQ(panels[0]->findChild<QLabel*>(QStringLiteral("aboutVersion"))->text(),
              QStringLiteral("Version %1 (%2)").arg(options.applicationVersion, options.version));
    panels[0]->close();
}

TEST(BuildInfo, ProvenanceLine)
{
    struct Case {
        QString version, channel, timestamp, commit, expected;
    };
    const Case cases[] = {
        {"1.0", "Mac App Store", "2026-05-01T10:00:00Z", "abc", "Mac App Store \u00B7 built 1 May 2026 \u00B7 abc"},
        {"1.0 beta", "mac app store", "2026-05-01T10:00:00Z", "abc", "TestFlight beta \u00B7 built 1 May 2026 \u00B7 abc"},
        {"1.0", "direct", "2026-12-17T00:00:00Z", "", "Direct download beta \u00B7 built 17 December 2026 \u00B7 unknown"},
        {"1.0", "Private Beta / RC", "yesterday", "f00", "Local build \u00B7 built yesterday \u00B7 f00"},
        {"1.0", "Nightly", "2026-01-02T00:00:00Z", "f00", "Nightly \u00B7 built 2 January 2026 \u00B7 f00"},
    };
    for (const Case& c : cases) {
        const TarvelBuildInfo::Values values{c.version, "7", c.channel, c.timestamp, c.commit};
        EXPECT_EQ(TarvelBuildInfo::buildProvenanceLine(values), c.expected);
    }
}

TEST(HelpLinks, Addresses)
{
    EXPECT_EQ(TarvelHelpLinks::userGuideURL().scheme(), QStringLiteral("https"));
    EXPECT_EQ(TarvelHelpLinks::userGuideURL().path(), QStringLiteral("/guide"));
    EXPECT_EQ(TarvelHelpLinks::communityURL().path(), QStringLiteral("/community"));
    EXPECT_EQ(TarvelHelpLinks::communityURL().host(), TarvelHelpLinks::userGuideURL().host());
}

// A local web server answering every request with one status line, or
// never answering.
class TinyServer {
public:
    explicit TinyServer(std::optional<int> status)
    {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, status] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, status, this] {
                    methods << QString::fromLatin1(socket->readAll().split(' ').value(0));
                    if (!status)
                        return;
                    socket->write(QStringLiteral("HTTP/1.1 %1 X\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
                                      .arg(*status)
                                      .toLatin1());
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/guide").arg(server.serverPort())); }

    QTcpServer server;
    QStringList methods;
};

std::optional<bool> reachability(const QUrl& url, int timeoutMs)
{
    QNetworkAccessManager network;
    TarvelHelpLinks::Environment environment;
    environment.network = &network;
    environment.timeoutMs = timeoutMs;
    std::optional<bool> answer;
    QObject context;
    TarvelHelpLinks::isReachable(url, &context, [&answer](bool reachable) { answer = reachable; }, environment);
    spinUntil([&] { return answer.has_value(); }, 5000);
    return answer;
}

TEST(HelpLinks, ReachableOnlyFor2xxAnd3xxInTime)
{
    testApplication();
    const QPair<int, bool> cases[] = {{200, true}, {204, true}, {304, true}, {404, false}, {500, false}};
    for (const auto& [status, reachable] : cases) {
        TinyServer server(status);
        EXPECT_EQ(reachability(server.url(), 2000), reachable) << status;
        EXPECT_EQ(server.methods.value(0), QStringLiteral("HEAD"));
    }
    TinyServer silent(std::nullopt);
    EXPECT_EQ(reachability(silent.url(), 300), false);
}

TEST(HelpLinks, OpenUserGuideFallsBackToTheOfflineCopyOrTheAlert)
{
    testApplication();
    QNetworkAccessManager network;
    QList<QUrl> opened;
    int alerts = 0;
    TarvelHelpLinks::Environment environment;
    environment.network = &network;
    environment.open = [&opened](const QUrl& url) { opened << url; };
    environment.showMissingGuideAlert = [&alerts] { ++alerts; };
    environment.bundledGuidePath = [] { return std::optional<QString>(QStringLiteral("/opt/tarvel/TarvelUserGuide.md")); };

    auto run = [&](const QUrl& guide) {
        environment.guideURL = guide;
        bool done = false;
        QObject context;
        TarvelHelpLinks::openUserGuide(&context, [&done] { done = true; }, environment);
        spinUntil([&] { return done; }, 5000);
        return done;
    };

    TinyServer up(204);
    ASSERT_TRUE(run(up.url()));
    EXPECT_EQ(opened, QList<QUrl>{up.url()});

    opened.clear();
    TinyServer down(500);
    ASSERT_TRUE(run(down.url()));
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/opt/tarvel/TarvelUserGuide.md"))});

    opened.clear();
    environment.bundledGuidePath = [] { return std::optional<QString>(); };
    ASSERT_TRUE(run(down.url()));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(alerts, 1);
}

} // namespace
