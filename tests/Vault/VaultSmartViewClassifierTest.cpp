#include "Vault/VaultSmartViewClassifier.h"

#include "QtPrinters.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace cindral;

TEST(VaultSmartViewClassifier, GroupsByAncestorFolderNamesAndDateTitles)
{
    const QStringList paths{
        "Inbox/Idea.md", "inbox.md", "Archive/Capture-Inbox/2023/x.md", "Voice/Daily/x.md", "2024-05-03.md",
        "Projects/2024-05-03.md", "Journal\\2024\\entry.md", "Daily/alpha.md", "Daily/Zeta.md", "web_clips/a.md",
        "Web  Clips/b.md", "", "///", "Projects/2024-13-40.md",
    };
    const VaultSmartViewMembership m = VaultSmartViewClassifier::classify(paths);
    EXPECT_EQ(m.inbox, QStringList({"Archive/Capture-Inbox/2023/x.md", "Inbox/Idea.md"}));
    EXPECT_EQ(m.webClips, QStringList({"Web  Clips/b.md", "web_clips/a.md"}));
    EXPECT_EQ(m.voiceTranscripts, QStringList({"Voice/Daily/x.md"}));
    EXPECT_EQ(m.dailyNotes, QStringList({"2024-05-03.md", "Daily/Zeta.md", "Daily/alpha.md", "Journal\\2024\\entry.md",
                                         "Projects/2024-05-03.md", "Voice/Daily/x.md"}));
    EXPECT_EQ(VaultSmartViewClassifier::classify({}), VaultSmartViewMembership{});

    // The daily-title rule is the caller's to give.
    const auto custom = VaultSmartViewClassifier::classify({"x/Monday.md"}, [](const QString& t) { return t == "Monday"; });
    EXPECT_EQ(custom.dailyNotes, QStringList({"x/Monday.md"}));
}

TEST(VaultSmartViewMembership, JsonNeedsAllFourKeys)
{
    const VaultSmartViewMembership m{{"a.md"}, {}, {"v.md"}, {}};
    const QJsonObject json = m.toJson();
    EXPECT_EQ(json.keys(), QStringList({"dailyNotes", "inbox", "voiceTranscripts", "webClips"}));
    EXPECT_EQ(VaultSmartViewMembership::fromJson(json), m);
    QJsonObject missing = json;
    missing.remove(QStringLiteral("voiceTranscripts"));
    EXPECT_EQ(VaultSmartViewMembership::fromJson(missing), std::nullopt);
    QJsonObject wrong = json;
    wrong.insert(QStringLiteral("inbox"), QJsonArray{1});
    EXPECT_EQ(VaultSmartViewMembership::fromJson(wrong), std::nullopt);
}
