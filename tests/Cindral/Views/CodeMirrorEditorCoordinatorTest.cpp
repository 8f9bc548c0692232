#include "Views/Editor/CodeMirrorEditorCoordinator.h"

#include "Views/Editor/EditorAttachmentOpening.h"
#include "Views/Editor/TarvelAssetSchemeHandler.h"

#include "TempVault.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

struct PageCall {
    QString function;
    QJsonArray args;
};

// A page that records every call and answers at once, failing the
// functions named in `failing`.
class CoordinatorFixture : public ::testing::Test {
public:
    void SetUp() override
    {
        coordinator.callbacks.readText = [this] { return binding; };
        coordinator.callbacks.writeText = [this](const QString& text) {
            binding = text;
            ++bindingWrites;
        };
        coordinator.pageCall = [this](const QString& fn, const QJsonArray& args,
                                      CodeMirrorEditorCoordinator::CallCompletion completion) {
            calls.append({fn, args});
            if (completion)
                completion(QJsonValue(), failing.contains(fn) ? QStringLiteral("page error") : QString());
        };
    }

    void load(const QString& text, const QString& key = QStringLiteral("/v/a.md"))
    {
        binding = text;
        coordinator.setDocumentKey(key);
        coordinator.prepareLaunch({});
        coordinator.pageDidFinishLoad({});
        calls.clear();
    }

    void delta(qint64 rev, QJsonArray changes, const QString& key = QStringLiteral("/v/a.md"))
    {
        coordinator.handleMessage(QStringLiteral("tarvelCMChange"),
                                  QJsonObject{{QStringLiteral("documentToken"), key},
                                              {QStringLiteral("kind"), QStringLiteral("delta")},
                                              {QStringLiteral("rev"), rev},
                                              {QStringLiteral("changes"), changes}});
    }
    static QJsonObject change(int from, int to, const QString& insert)
    {
        return {{QStringLiteral("from"), from}, {QStringLiteral("to"), to}, {QStringLiteral("insert"), insert}};
    }
    int count(const QString& fn) const
    {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const PageCall& c) { return c.function == fn; }));
    }

    CodeMirrorEditorCoordinator coordinator;
    QString binding;
    int bindingWrites = 0;
    QList<PageCall> calls;
    QStringList failing;
};

} // namespace

TEST_F(CoordinatorFixture, DeltasInSequenceReachTheBinding)
{
    load(QStringLiteral("Hello\r\nworld"));
    EXPECT_EQ(coordinator.primaryTextBuffer().text(), QStringLiteral("Hello\r\nworld")) << "line breaks stay as written";
    delta(1, {change(5, 5, QStringLiteral(","))});
    delta(2, {change(0, 1, QStringLiteral("J")), change(8, 13, QStringLiteral("there"))});
    EXPECT_EQ(binding, QStringLiteral("Jello,\r\nthere"));
    EXPECT_EQ(coordinator.primaryTextBuffer().revision(), 2);
    EXPECT_EQ(coordinator.lastPushedToJS(), binding);
    EXPECT_EQ(count(QStringLiteral("requestFullCheckpoint")), 0);
}

TEST_F(CoordinatorFixture, AFailedDeltaAsksOnceForACheckpointThatResyncs)
{
    struct Case {
        const char* name;
        std::function<void(CoordinatorFixture&)> send;
    };
    const Case cases[] = {
        {"repeat revision", [](CoordinatorFixture& f) { f.delta(0, {change(0, 0, QStringLiteral("x"))}); }},
        {"skipped revision", [](CoordinatorFixture& f) { f.delta(2, {change(0, 0, QStringLiteral("x"))}); }},
        {"empty changes", [](CoordinatorFixture& f) { f.delta(1, {}); }},
        {"overlap", [](CoordinatorFixture& f) { f.delta(1, {change(0, 3, QStringLiteral("a")), change(2, 4, QStringLiteral("b"))}); }},
        {"past the end", [](CoordinatorFixture& f) { f.delta(1, {change(0, 99, QStringLiteral("a"))}); }},
        {"missing insert",
         [](CoordinatorFixture& f) { f.delta(1, {QJsonObject{{QStringLiteral("from"), 0}, {QStringLiteral("to"), 0}}}); }},
    };
    for (const Case& c : cases) {
        load(QStringLiteral("abcdef"));
        c.send(*this);
        c.send(*this);
        EXPECT_EQ(binding, QStringLiteral("abcdef")) << c.name;
        EXPECT_EQ(count(QStringLiteral("requestFullCheckpoint")), 1) << c.name;
        EXPECT_TRUE(coordinator.checkpointResyncPending()) << c.name;

        // The page answers with its whole text and numbering restarts there.
        coordinator.handleMessage(QStringLiteral("tarvelCMChange"),
                                  QJsonObject{{QStringLiteral("documentToken"), QStringLiteral("/v/a.md")},
                                              {QStringLiteral("text"), QStringLiteral("abcdefX")},
                                              {QStringLiteral("rev"), 7}});
        EXPECT_FALSE(coordinator.checkpointResyncPending()) << c.name;
        delta(8, {change(7, 7, QStringLiteral("Y"))});
        EXPECT_EQ(binding, QStringLiteral("abcdefXY")) << c.name;
    }
}

TEST_F(CoordinatorFixture, MessagesForOtherDocuments)
{
    load(QStringLiteral("mine"));
    QList<std::pair<QString, QString>> committed;
    QStringList openTabs{QStringLiteral("/v/open.md")};
    coordinator.callbacks.isOpenDocument = [&](const QString& token) { return openTabs.contains(token); };
    coordinator.callbacks.onCommitEditsForOtherDocument = [&](const QString& token, const QString& text) {
        committed.append({token, text});
    };
    const auto whole = [&](const QString& token, const QString& text) {
        coordinator.handleMessage(QStringLiteral("tarvelCMChange"),
                                  QJsonObject{{QStringLiteral("documentToken"), token}, {QStringLiteral("text"), text}});
    };
    delta(1, {change(0, 0, QStringLiteral("x"))}, QStringLiteral("/v/other.md"));
    EXPECT_EQ(count(QStringLiteral("requestFullCheckpoint")), 0) << "a delta for another document is only dropped";
    whole(QStringLiteral("/v/open.md"), QStringLiteral("theirs"));
    whole(QStringLiteral("/home/user/.bashrc"), QStringLiteral("evil"));
    whole(QString(), QStringLiteral("nobody"));
    ASSERT_EQ(committed.size(), 1) << "only a document open in a tab takes a commit";
    EXPECT_EQ(committed[0].first, QStringLiteral("/v/open.md"));
    EXPECT_EQ(binding, QStringLiteral("mine"));

    coordinator.handleMessage(QStringLiteral("tarvelCMChange"), QStringLiteral("bare text"));
    EXPECT_EQ(binding, QStringLiteral("mine")) << "bare text is ignored while a document is shown";
}

TEST_F(CoordinatorFixture, AFailedInlinePushIsPushedAgain)
{
    load(QStringLiteral("one"));
    QStringList applied, failed;
    coordinator.callbacks.onContentApplied = [&](const QString& token) { applied << token; };
    coordinator.callbacks.onContentPushFailed = [&](const QString& token, const QString&) { failed << token; };

    failing << QStringLiteral("setContentAndReady");
    coordinator.setDocumentKey(QStringLiteral("/v/b.md"));
    binding = QStringLiteral("two");
    coordinator.pushContent(binding, 5);
    EXPECT_EQ(failed, QStringList{QStringLiteral("/v/b.md")});
    EXPECT_TRUE(applied.isEmpty()) << "a failed push is not reported as applied";

    failing.clear();
    coordinator.pushContent(binding, 5);
    EXPECT_EQ(count(QStringLiteral("setContentAndReady")), 2) << "the same content goes out again";
    EXPECT_EQ(applied, QStringList{QStringLiteral("/v/b.md")});
    coordinator.pushContent(binding, 5);
    EXPECT_EQ(count(QStringLiteral("setContentAndReady")), 2) << "and only once it held";

    failing << QStringLiteral("syncContent");
    coordinator.pushContent(QStringLiteral("three"), 6);
    coordinator.pushContent(QStringLiteral("three"), 6);
    EXPECT_EQ(count(QStringLiteral("syncContent")), 2);
}

TEST_F(CoordinatorFixture, SettingsArePushedOnlyWhenChanged)
{
    load(QStringLiteral("x"));
    EditorPageSettings settings;
    coordinator.pushSettings(settings);
    EXPECT_EQ(count(QStringLiteral("setFontSize")), 0) << "the launch carried it";
    settings.fontSize = 17.0;
    coordinator.pushSettings(settings);
    coordinator.pushSettings(settings);
    ASSERT_EQ(count(QStringLiteral("setFontSize")), 1);
    const auto it = std::find_if(calls.begin(), calls.end(), [](const PageCall& c) { return c.function == QLatin1String("setFontSize"); });
    EXPECT_EQ(it->args, QJsonArray{17.0});
}

TEST_F(CoordinatorFixture, RecoveryDeltaAndSelection)
{
    load(QStringLiteral("ab\r\ncd"));
    coordinator.handleMessage(QStringLiteral("tarvelCMRecoveryDelta"),
                              QJsonObject{{QStringLiteral("documentToken"), QStringLiteral("/v/a.md")},
                                          {QStringLiteral("changes"), QJsonArray{change(4, 6, QStringLiteral("XY"))}}});
    EXPECT_EQ(coordinator.recoveryText(), QStringLiteral("ab\r\nXY")) << "offsets count the note's own line breaks";
    coordinator.handleMessage(QStringLiteral("tarvelCMRecoveryDelta"),
                              QJsonObject{{QStringLiteral("documentToken"), QStringLiteral("/v/a.md")},
                                          {QStringLiteral("changes"), QJsonArray{change(0, 1, QStringLiteral("")), change(0, 99, QStringLiteral(""))}}});
    EXPECT_EQ(coordinator.recoveryText(), QStringLiteral("ab\r\nXY"));

    coordinator.handleMessage(QStringLiteral("tarvelCMSelectionChanged"),
                              QJsonObject{{QStringLiteral("documentToken"), QStringLiteral("/v/a.md")},
                                          {QStringLiteral("from"), 10}, {QStringLiteral("to"), 4}});
    EXPECT_EQ(coordinator.lastKnownSelection(), (MarkdownEditorTextRange{4, 6}));
}

TEST_F(CoordinatorFixture, AttachmentLinksNeverRunPrograms)
{
    TempVault vault;
    const QString script = vault.write(QStringLiteral("tools/install.sh"), QByteArray("#!/bin/sh\n"));
    const QString binary = vault.write(QStringLiteral("tools/helper"), QByteArray("\x7f" "ELF"));
    QFile(binary).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString image = vault.write(QStringLiteral("img/pic.png"), QByteArray("png"));
    vault.write(QStringLiteral("docs/Paper.PDF"), QByteArray("%PDF"));
    TarvelAssetSchemeHandler handler;
    handler.vaultDirectory = vault.path();
    handler.baseDirectory = vault.path();
    coordinator.assetHandler = &handler;
    QStringList opened, revealed, wiki, alerts;
    coordinator.platform.openFile = [&](const QString& p) { opened << p; };
    coordinator.platform.revealFile = [&](const QString& p) { revealed << p; };
    coordinator.platform.showAlert = [&](const QString& m, const QString&) { alerts << m; };
    coordinator.callbacks.openWikiLink = [&](const QString& p) { wiki << p; };
    load(QStringLiteral("x"));
    for (const char* target : {"tools/install.sh", "tools/helper", "img/pic.png", "docs/Paper.PDF", "nothing.png"})
        coordinator.handleMessage(QStringLiteral("tarvelCMOpenAttachment"), QString::fromLatin1(target));
    EXPECT_EQ(revealed, (QStringList{script, binary}));
    EXPECT_EQ(opened, QStringList{image});
    EXPECT_EQ(wiki, QStringList{QStringLiteral("docs/Paper.PDF")});
    EXPECT_EQ(alerts, QStringList{QStringLiteral("Attachment unavailable")});
}

TEST(EditorAttachmentOpening, ProgramsByNameOrPermission)
{
    TempVault vault;
    const QString plain = vault.write(QStringLiteral("a.png"), QByteArray("x"));
    EXPECT_FALSE(EditorAttachmentOpening::mayRunProgram(plain));
    for (const char* name : {"x.sh", "x.PY", "x.desktop", "x.AppImage", "x.exe", "x.jar"})
        EXPECT_TRUE(EditorAttachmentOpening::mayRunProgram(vault.write(QString::fromLatin1(name), QByteArray("x")))) << name;
}

TEST_F(CoordinatorFixture, CommandsReachThePageOncePerRequest)
{
    EditorPageCommand replace;
    replace.id = QUuid::createUuid();
    replace.kind = EditorPageCommand::Kind::replaceMarkdownRange;
    replace.range = {3, 4};
    replace.text = QStringLiteral("**x**");
    EXPECT_FALSE(coordinator.deliverCommand(replace)) << "waits until the page is loaded";
    load(QStringLiteral("0123456789"));
    EXPECT_EQ(coordinator.deliverCommand(replace), replace.id);
    EXPECT_FALSE(coordinator.deliverCommand(replace));
    ASSERT_EQ(count(QStringLiteral("replaceRange")), 1);
    EXPECT_EQ(calls.last().args, (QJsonArray{3, 7, QStringLiteral("**x**")}));

    EditorPageCommand undo;
    undo.id = QUuid::createUuid();
    undo.kind = EditorPageCommand::Kind::undo;
    EXPECT_EQ(coordinator.deliverCommand(undo), undo.id) << "consumed without a call";
    EXPECT_EQ(calls.size(), 1);

    EditorPageCommand blocks;
    blocks.kind = EditorPageCommand::Kind::highlightRestoredBlocks;
    blocks.ranges = {{2, 3}};
    EXPECT_EQ(blocks.pageCall().args.at(0).toArray().at(0).toObject(),
              (QJsonObject{{QStringLiteral("from"), 2}, {QStringLiteral("to"), 5}}));
    EditorPageCommand bold;
    bold.kind = EditorPageCommand::Kind::toggleBold;
    EXPECT_EQ(bold.pageCall(), (EditorPageCommand::PageCall{QStringLiteral("applyFormat"), {QStringLiteral("bold")}}));
}
