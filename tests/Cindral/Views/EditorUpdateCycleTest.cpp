#include "Views/Editor/CodeMirrorEditorCoordinator.h"

#include "Views/Editor/SplitScrollSync.h"
#include "Views/Editor/TarvelEditorTableFlushCenter.h"
#include "Views/Editor/TarvelMainThreadStallMonitor.h"

#include <QApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

QApplication* editorTestApplication();

namespace {

const QString kA = QStringLiteral("/v/a.md");
const QString kB = QStringLiteral("/v/b.md");

// A page that records every call. Calls named in `held` keep their
// completion until the test answers them; the rest answer at once with
// `answers[fn]` (or null), failing the functions named in `failing`.
class Page {
public:
    struct Call {
        QString function;
        QJsonArray args;
    };
    QList<Call> calls;
    QStringList held;
    QStringList failing;
    QHash<QString, QJsonValue> answers;
    QList<std::pair<QString, CodeMirrorEditorCoordinator::CallCompletion>> pending;

    void attach(CodeMirrorEditorCoordinator& coordinator)
    {
        coordinator.pageCall = [this](const QString& fn, const QJsonArray& args,
                                      CodeMirrorEditorCoordinator::CallCompletion completion) {
            calls.append({fn, args});
            if (held.contains(fn)) {
                pending.append({fn, std::move(completion)});
                return;
            }
            if (completion)
                completion(answers.value(fn), failing.contains(fn) ? QStringLiteral("page error") : QString());
        };
    }
    int count(const QString& fn) const
    {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.function == fn; }));
    }
    QList<QJsonArray> argsOf(const QString& fn) const
    {
        QList<QJsonArray> result;
        for (const Call& c : calls) {
            if (c.function == fn)
                result.append(c.args);
        }
        return result;
    }
    void answer(const QString& fn, const QJsonValue& value, const QString& error = {})
    {
        for (qsizetype i = 0; i < pending.size(); ++i) {
            if (pending[i].first == fn) {
                auto completion = pending.takeAt(i).second;
                if (completion)
                    completion(value, error);
                return;
            }
        }
        ADD_FAILURE() << "no held call " << fn.toStdString();
    }
};

// Runs scheduled work only when the test says so.
struct ManualScheduler {
    double now = 100;
    struct Job {
        double at;
        std::function<void()> action;
    };
    QList<Job> jobs;
    void attach(CodeMirrorEditorCoordinator& c)
    {
        c.renderHealth.now = [this] { return now; };
        c.renderHealth.scheduler = [this](double delay, std::function<void()> action) {
            jobs.append({now + delay, std::move(action)});
        };
    }
    // Advances the clock, running what falls due in time order.
    void advance(double seconds)
    {
        const double end = now + seconds;
        for (;;) {
            auto next = std::min_element(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.at < b.at; });
            if (next == jobs.end() || next->at > end)
                break;
            now = next->at;
            auto action = std::move(next->action);
            jobs.erase(next);
            action();
        }
        now = end;
    }
};

class UpdateCycle : public ::testing::Test {
public:
    void SetUp() override
    {
        coordinator.callbacks.readText = [this] { return binding; };
        coordinator.callbacks.writeText = [this](const QString& text) { binding = text; };
        coordinator.platform.focusWebView = [this] { ++webViewFocus; };
        page.attach(coordinator);
        clock.attach(coordinator);
        inputs.documentKey = kA;
    }
    void TearDown() override { coordinator.tearDown(); }

    // The view's first update, the launch and the finished load.
    void launch(const QString& text)
    {
        binding = text;
        coordinator.update(inputs, binding);
        coordinator.prepareLaunch(inputs.settings);
        coordinator.pageDidFinishLoad(inputs.settings);
    }
    std::optional<QUuid> update() { return coordinator.update(inputs, binding); }
    void message(const QString& name, const QJsonObject& body) { coordinator.handleMessage(name, body); }

    CodeMirrorEditorCoordinator coordinator;
    CodeMirrorEditorInputs inputs;
    QString binding;
    int webViewFocus = 0;
    Page page;
    ManualScheduler clock;
};

EditorPageCommand command(EditorPageCommand::Kind kind)
{
    EditorPageCommand c;
    c.id = QUuid::createUuid();
    c.kind = kind;
    return c;
}

} // namespace

TEST_F(UpdateCycle, ANoteSwitchIsAContentPushIntoTheRunningPage)
{
    launch(QStringLiteral("alpha"));
    page.calls.clear();
    QStringList updates;
    coordinator.callbacks.onEditorUpdate = [&](const QString& key) { updates << key; };

    update();
    EXPECT_TRUE(page.calls.isEmpty()) << "an update that changes nothing costs no page call";

    inputs.documentKey = kB;
    inputs.initialScrollAnchor = EditorScrollAnchor{40, 0.25};
    binding = QStringLiteral("beta");
    update();
    ASSERT_EQ(page.argsOf(QStringLiteral("setContentAndReady")).size(), 1);
    EXPECT_EQ(page.argsOf(QStringLiteral("setContentAndReady"))[0][0], QStringLiteral("beta"));
    EXPECT_EQ(page.argsOf(QStringLiteral("setContentAndReady"))[0][1], kB);
    EXPECT_EQ(page.argsOf(QStringLiteral("restoreScrollAnchor")), (QList<QJsonArray>{QJsonArray{40, 0.25}}))
        << "the new note's scroll position is restored once its text is placed";
    EXPECT_EQ(page.count(QStringLiteral("syncContent")), 0);
    EXPECT_EQ(updates, (QStringList{kA, kB})) << "the owner hears every update that has a key";

    inputs.documentKey.reset();
    update();
    inputs.documentKey.reset();
    update();
    EXPECT_EQ(updates.size(), 2) << "no key, no call";
    EXPECT_GE(page.count(QStringLiteral("setContentAndReady")), 2) << "leaving a key is a switch";
}

TEST_F(UpdateCycle, ASwitchWhileThePageLoadsIsPushedWhenItFinishes)
{
    binding = QStringLiteral("alpha");
    update();
    coordinator.prepareLaunch(inputs.settings);
    inputs.documentKey = kB;
    binding = QStringLiteral("beta");
    update();
    EXPECT_TRUE(page.calls.isEmpty()) << "nothing reaches a page that is still loading";
    coordinator.pageDidFinishLoad(inputs.settings);
    ASSERT_EQ(page.count(QStringLiteral("setContentAndReady")), 1);
    EXPECT_EQ(page.argsOf(QStringLiteral("setContentAndReady"))[0][0], QStringLiteral("beta"));
}

TEST_F(UpdateCycle, TheLoadSendsOnlyWhatTheLaunchDidNotCarry)
{
    inputs.settings.assistCapabilitiesJSON = QStringLiteral("{\"enabled\":true}");
    launch(QStringLiteral("alpha"));
    EXPECT_EQ(page.count(QStringLiteral("setSelectionToolbarEnabled")), 0) << "the page starts with the toolbar on";
    EXPECT_EQ(page.count(QStringLiteral("setAssistCapabilities")), 1);
    EXPECT_EQ(page.count(QStringLiteral("setDark")), 0);
    EXPECT_EQ(page.count(QStringLiteral("setAccentColors")), 0);
    EXPECT_EQ(page.count(QStringLiteral("setCitations")), 0);

    page.calls.clear();
    inputs.settings.isSelectionToolbarEnabled = false;
    inputs.settings.accentHex = QStringLiteral("#ff0000");
    update();
    EXPECT_EQ(page.argsOf(QStringLiteral("setSelectionToolbarEnabled")), (QList<QJsonArray>{QJsonArray{false}}));
    EXPECT_EQ(page.argsOf(QStringLiteral("setAccentColors")),
              (QList<QJsonArray>{QJsonArray{QStringLiteral("#ff0000"), QStringLiteral("#ffffff")}}));
}

TEST_F(UpdateCycle, AutofocusFocusesOnceOnItsWayOnAndNeverWhenReadOnly)
{
    launch(QStringLiteral("alpha"));
    page.calls.clear();
    inputs.settings.autofocus = true;
    update();
    update();
    EXPECT_EQ(page.count(QStringLiteral("focus")), 1);
    EXPECT_EQ(webViewFocus, 1);

    inputs.settings.isReadOnly = true;
    update();
    inputs.settings.isReadOnly = false;
    inputs.documentKey = kB;
    binding = QStringLiteral("beta");
    update();
    EXPECT_EQ(page.count(QStringLiteral("focus")), 3)
        << "focus comes back with editing, and a switch into a document takes it while autofocus is on";
}

TEST_F(UpdateCycle, CommandsAreDeliveredOncePerRequestWithTheirArguments)
{
    binding = QStringLiteral("alpha");
    auto replace = command(EditorPageCommand::Kind::replaceMarkdownRange);
    replace.range = {10, 5};
    replace.text = QStringLiteral("new");
    inputs.commandRequest = replace;
    EXPECT_FALSE(update()) << "a request made while loading waits";
    coordinator.prepareLaunch(inputs.settings);
    coordinator.pageDidFinishLoad(inputs.settings);
    EXPECT_EQ(update(), replace.id);
    EXPECT_FALSE(update()) << "the same request is not sent twice";
    EXPECT_EQ(page.argsOf(QStringLiteral("replaceRange")), (QList<QJsonArray>{QJsonArray{10, 15, QStringLiteral("new")}}));

    auto blocks = command(EditorPageCommand::Kind::highlightRestoredBlocks);
    blocks.ranges = {{0, 4}, {10, 2}};
    inputs.commandRequest = blocks;
    update();
    const QJsonArray sent = page.argsOf(QStringLiteral("highlightRestoredBlocks")).value(0).at(0).toArray();
    EXPECT_EQ(sent, (QJsonArray{QJsonObject{{QStringLiteral("from"), 0}, {QStringLiteral("to"), 4}},
                                QJsonObject{{QStringLiteral("from"), 10}, {QStringLiteral("to"), 12}}}));

    const int before = static_cast<int>(page.calls.size());
    inputs.commandRequest = command(EditorPageCommand::Kind::undo);
    EXPECT_TRUE(update()) << "undo is consumed";
    EXPECT_EQ(page.calls.size(), before) << "without a page call";

    inputs.commandRequest = command(EditorPageCommand::Kind::focus);
    update();
    EXPECT_EQ(webViewFocus, 1);
    EXPECT_EQ(page.count(QStringLiteral("focus")), 1);
}

TEST_F(UpdateCycle, ResearchCitationsNeedTheirDocumentAndAnExactReply)
{
    launch(QStringLiteral("alpha"));
    std::optional<std::optional<QJsonObject>> prepared;
    coordinator.callbacks.onResearchCitationPrepared = [&](const EditorPageCommand&, const std::optional<QJsonObject>& s) {
        prepared = s;
    };
    auto prepare = command(EditorPageCommand::Kind::prepareResearchCitation);
    prepare.documentKey = kA;
    prepare.document = QStringLiteral("alpha");
    inputs.commandRequest = prepare;
    EXPECT_FALSE(update()) << "it waits until the page reports the document ready";
    message(QStringLiteral("tarvelCMContentReady"), {{QStringLiteral("documentToken"), kA}});
    page.answers[QStringLiteral("prepareResearchCitation")] =
        QJsonObject{{QStringLiteral("documentKey"), kA}, {QStringLiteral("revision"), QStringLiteral("r1")},
                    {QStringLiteral("location"), 1}, {QStringLiteral("length"), 2}, {QStringLiteral("selectedText"), QStringLiteral("lp")}};
    EXPECT_EQ(update(), prepare.id);
    EXPECT_EQ(page.argsOf(QStringLiteral("prepareResearchCitation"))[0],
              (QJsonArray{kA, QStringLiteral("alpha"), QJsonValue::Null, QJsonValue::Null}));
    ASSERT_TRUE(prepared && *prepared);
    EXPECT_EQ((*prepared)->value(QStringLiteral("selectedText")), QStringLiteral("lp"));
    EXPECT_EQ((*prepared)->value(QStringLiteral("userInitiated")), false);

    QList<std::pair<bool, std::optional<QString>>> results;
    coordinator.callbacks.validateResearchCitation = [](const QJsonObject&) { return true; };
    coordinator.callbacks.onResearchCitationResult = [&](const QJsonObject&, bool applied, const std::optional<QString>& doc) {
        results.append({applied, doc});
    };
    const QString requestID = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF");
    auto insert = command(EditorPageCommand::Kind::insertResearchCitation);
    insert.researchRequest = {{QStringLiteral("context"),
                               QJsonObject{{QStringLiteral("requestID"), requestID},
                                           {QStringLiteral("editorSnapshot"), QJsonObject{{QStringLiteral("documentKey"), kA}}}}}};
    const auto reply = [&](const QString& id) {
        page.answers[QStringLiteral("insertResearchCitation")] =
            QJsonObject{{QStringLiteral("applied"), true}, {QStringLiteral("requestID"), id},
                        {QStringLiteral("documentKey"), kA}, {QStringLiteral("document"), QStringLiteral("alpha [1]")}};
    };
    reply(requestID.toLower());
    inputs.commandRequest = insert;
    update();
    reply(requestID);
    insert.id = QUuid::createUuid();
    inputs.commandRequest = insert;
    update();
    insert.id = QUuid::createUuid();
    insert.researchRequest[QStringLiteral("context")] =
        QJsonObject{{QStringLiteral("requestID"), requestID},
                    {QStringLiteral("editorSnapshot"), QJsonObject{{QStringLiteral("documentKey"), kB}}}};
    inputs.commandRequest = insert;
    update();
    ASSERT_EQ(results.size(), 3);
    EXPECT_EQ(results[0], std::make_pair(false, std::optional<QString>(QStringLiteral("alpha [1]"))))
        << "a lower-case request id is another request";
    EXPECT_EQ(results[1], std::make_pair(true, std::optional<QString>(QStringLiteral("alpha [1]"))));
    EXPECT_EQ(results[2], std::make_pair(false, std::optional<QString>()));
    EXPECT_EQ(page.count(QStringLiteral("insertResearchCitation")), 2) << "another document's citation never reaches the page";
}

TEST_F(UpdateCycle, TableHandOffsAreRegisteredFlushedAndDroppedAfterASwitch)
{
    launch(QStringLiteral("| a |"));
    const QUuid id = coordinator.flushToken();
    EXPECT_EQ(TarvelEditorTableFlushCenter::activeEditorID(), id) << "a loaded editor is the active one";

    message(QStringLiteral("tarvelCMTableHandoffPending"),
            {{QStringLiteral("documentToken"), kA}, {QStringLiteral("pending"), true}, {QStringLiteral("recoveryText"), QStringLiteral("| b |")}});
    EXPECT_TRUE(TarvelEditorTableFlushCenter::hasPendingHandoff(kA));

    page.held << QStringLiteral("flushAndGetContent");
    std::optional<bool> adopted;
    TarvelEditorTableFlushCenter::flush(kA, 10, [&](bool ok) { adopted = ok; });
    inputs.documentKey = kB;
    binding = QStringLiteral("other");
    update();
    EXPECT_FALSE(TarvelEditorTableFlushCenter::hasPendingHandoff(kA)) << "a switch drops the hand-off";
    page.answer(QStringLiteral("flushAndGetContent"), QStringLiteral("| late |"));
    EXPECT_EQ(adopted, false) << "a reply after the switch is not adopted";
    EXPECT_EQ(binding, QStringLiteral("other"));

    // Without a page the recovery text stands in.
    coordinator.pageProcessTerminated();
    clock.jobs.clear();
    message(QStringLiteral("tarvelCMRecoverySnapshot"), {{QStringLiteral("documentToken"), kB}, {QStringLiteral("text"), QStringLiteral("recovered")}});
    std::optional<bool> handoff;
    coordinator.flushTableHandoff(kB, [&](bool ok) { handoff = ok; });
    EXPECT_EQ(handoff, true);
    EXPECT_EQ(binding, QStringLiteral("recovered"));

    EXPECT_FALSE(TarvelEditorTableFlushCenter::hasPendingHandoff(QStringLiteral("/v/none.md")));
    std::optional<bool> none;
    TarvelEditorTableFlushCenter::flush(QStringLiteral("/v/none.md"), 10, [&](bool ok) { none = ok; });
    EXPECT_EQ(none, true) << "nothing to flush answers at once";
    coordinator.tearDown();
    EXPECT_FALSE(TarvelEditorTableFlushCenter::isRegisteredActive(id));
}

TEST(TarvelEditorTableFlushCenter, AHandlerThatDoesNotAnswerTimesOut)
{
    editorTestApplication();
    const QUuid editor = QUuid::createUuid();
    std::function<void(bool)> kept;
    TarvelEditorTableFlushCenter::registerHandoff(editor, QStringLiteral("/v/x.md"), [&](std::function<void(bool)> done) {
        kept = std::move(done);
    });
    int calls = 0;
    std::optional<bool> result;
    TarvelEditorTableFlushCenter::flush(QStringLiteral("/v/x.md"), 0.01, [&](bool ok) {
        ++calls;
        result = ok;
    });
    QElapsedTimer timer;
    timer.start();
    while (!result && timer.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(result, false);
    kept(true);
    EXPECT_EQ(calls, 1) << "a late answer is ignored";
    TarvelEditorTableFlushCenter::unregister(editor);
}

TEST_F(UpdateCycle, ReadOnlyEditorsNeverRegisterAFlush)
{
    inputs.settings.isReadOnly = true;
    launch(QStringLiteral("x"));
    EXPECT_FALSE(TarvelEditorTableFlushCenter::isRegisteredActive(coordinator.flushToken()));
    bool flushed = true;
    coordinator.flushPendingTableEdits([&](bool ok) { flushed = ok; });
    EXPECT_FALSE(flushed);
    EXPECT_EQ(page.count(QStringLiteral("flushAndGetContent")), 0);
}

TEST_F(UpdateCycle, SplitPanesScrollEachOtherOneCallAtATime)
{
    SplitScrollSync sync;
    CodeMirrorEditorCoordinator preview;
    Page previewPage;
    previewPage.attach(preview);
    preview.callbacks.readText = [] { return QStringLiteral("alpha"); };
    CodeMirrorEditorInputs previewInputs;
    previewInputs.documentKey = kA;
    previewInputs.paneRole = CodeMirrorPaneRole::preview;
    previewInputs.scrollSync = &sync;
    preview.update(previewInputs, QStringLiteral("alpha"));
    EXPECT_EQ(sync.previewCoordinator, &preview);

    inputs.scrollSync = &sync;
    inputs.paneRole = CodeMirrorPaneRole::single;
    launch(QStringLiteral("alpha"));
    EXPECT_TRUE(sync.sourceCoordinator.isNull()) << "a single pane does not register";
    EXPECT_EQ(page.argsOf(QStringLiteral("setSyncScroll")), (QList<QJsonArray>{QJsonArray{true}}));
    inputs.paneRole = CodeMirrorPaneRole::source;
    update();
    EXPECT_EQ(sync.sourceCoordinator, &coordinator);

    const auto scroll = [&](double pos) {
        message(QStringLiteral("tarvelCMScroll"), {{QStringLiteral("documentToken"), kA}, {QStringLiteral("pos"), pos},
                                                   {QStringLiteral("anchor"), 0.5}, {QStringLiteral("sync"), true}});
    };
    scroll(10);
    EXPECT_EQ(previewPage.count(QStringLiteral("scrollToPos")), 0) << "a preview still loading is not scrolled";

    preview.prepareLaunch({});
    preview.pageDidFinishLoad({});
    previewPage.held << QStringLiteral("scrollToPos");
    scroll(10);
    scroll(20);
    scroll(30);
    EXPECT_EQ(previewPage.count(QStringLiteral("scrollToPos")), 1);
    previewPage.answer(QStringLiteral("scrollToPos"), {});
    EXPECT_EQ(previewPage.argsOf(QStringLiteral("scrollToPos")), (QList<QJsonArray>{QJsonArray{10, 0.5}, QJsonArray{30, 0.5}}))
        << "only the latest target follows the call in flight";

    // A task ticked in the preview is ticked in the source.
    preview.handleMessage(QStringLiteral("tarvelCMSplitTaskToggle"), QJsonObject{{QStringLiteral("from"), 7.9}, {QStringLiteral("checked"), false}});
    EXPECT_EQ(page.argsOf(QStringLiteral("applySplitTaskToggle")), (QList<QJsonArray>{QJsonArray{7, false}}));
    coordinator.handleMessage(QStringLiteral("tarvelCMSplitTaskToggle"), QJsonObject{{QStringLiteral("from"), 3}});
    EXPECT_EQ(previewPage.count(QStringLiteral("applySplitTaskToggle")), 0) << "only a preview hands toggles on";

    preview.tearDown();
    EXPECT_TRUE(sync.previewCoordinator.isNull());
}

TEST_F(UpdateCycle, AppearanceChangesResendTheThemeAndTheDesktopFlags)
{
    launch(QStringLiteral("alpha"));
    page.calls.clear();
    coordinator.systemAppearanceDidChange();
    EXPECT_EQ(page.count(QStringLiteral("setSystemAppearance")), 1);
    EXPECT_EQ(page.count(QStringLiteral("setDark")), 1);
    EXPECT_EQ(page.count(QStringLiteral("setAccentColors")), 1) << "the accent follows an appearance change";

    QJsonObject theme{{QStringLiteral("isDark"), true}};
    coordinator.callbacks.resolveCurrentTheme = [&] { return std::optional<QJsonObject>(theme); };
    page.calls.clear();
    update();
    update();
    EXPECT_EQ(page.count(QStringLiteral("setResolvedTheme")), 1);
    coordinator.appearanceDidChange();
    EXPECT_EQ(page.count(QStringLiteral("setResolvedTheme")), 2) << "an unchanged theme is sent again";
    EXPECT_EQ(page.count(QStringLiteral("setSystemAppearance")), 0);
}

TEST_F(UpdateCycle, StallsProbeThePageAndClimbTheRecoveryLadder)
{
    launch(QStringLiteral("alpha"));
    int refreshes = 0, reloads = 0;
    coordinator.renderHost.refreshCompositing = [&](std::function<void()> done) {
        ++refreshes;
        clock.jobs.append({clock.now + 0.05, std::move(done)});
        return true;
    };
    coordinator.renderHost.reloadPage = [&] { ++reloads; };
    page.answers[QStringLiteral("probeRenderHealth")] = QStringLiteral("stalled");

    coordinator.beginStallEpisode(1.0);
    EXPECT_TRUE(clock.jobs.isEmpty()) << "a short stall is ignored";
    coordinator.beginStallEpisode(3.0);
    clock.advance(0.3);
    EXPECT_EQ(page.argsOf(QStringLiteral("probeRenderHealth")), (QList<QJsonArray>{QJsonArray{1200}}));
    EXPECT_EQ(refreshes, 1) << "a stalled page first has its compositing refreshed";

    // The verify probe finds it still stalled: the page is reloaded, after
    // its text is secured and the running save has finished.
    bool saving = true;
    coordinator.callbacks.isSaveInFlight = [&] { return saving; };
    page.answers[QStringLiteral("flushAndGetContent")] = QStringLiteral("alpha from the page");
    clock.advance(1.0);
    EXPECT_EQ(binding, QStringLiteral("alpha from the page"));
    EXPECT_EQ(reloads, 0) << "no reload while a save is written";
    saving = false;
    clock.advance(0.2);
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(coordinator.isLoaded());

    page.answers[QStringLiteral("probeRenderHealth")] = QStringLiteral("painted");
    coordinator.pageDidFinishLoad(inputs.settings);
    clock.advance(1.0);
    EXPECT_EQ(coordinator.renderHealth.recoveredEpisodes, 1);
    EXPECT_FALSE(coordinator.renderHealth.policy.episodeTrigger);
    EXPECT_EQ(coordinator.renderHealth.stepsPerformed,
              (QList<EditorRenderRecoveryStep>{EditorRenderRecoveryStep::refreshCompositing, EditorRenderRecoveryStep::reloadPage}));
}

TEST_F(UpdateCycle, AProbeOrCaptureWithoutAnAnswerActsOnceOnItsTimeout)
{
    launch(QStringLiteral("alpha"));
    page.held << QStringLiteral("probeRenderHealth") << QStringLiteral("flushAndGetContent");
    coordinator.renderHost.refreshCompositing = [](std::function<void()>) { return false; };
    coordinator.beginStallEpisode(3.0);
    clock.advance(0.3);
    clock.advance(3.0);
    EXPECT_EQ(coordinator.renderHealth.policy.unresponsiveProbes, 1);
    page.answer(QStringLiteral("probeRenderHealth"), QStringLiteral("painted"));
    EXPECT_EQ(coordinator.renderHealth.policy.unresponsiveProbes, 1) << "the late answer is ignored";

    message(QStringLiteral("tarvelCMRecoverySnapshot"), {{QStringLiteral("documentToken"), kA}, {QStringLiteral("text"), QStringLiteral("copy")}});
    binding = QStringLiteral("alpha");
    int continued = 0;
    coordinator.captureTextBeforeRecovery([&] { ++continued; });
    clock.advance(2.0);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(binding, QStringLiteral("copy")) << "without an answer the recovery copy is adopted";
    page.answer(QStringLiteral("flushAndGetContent"), QStringLiteral("too late"));
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(binding, QStringLiteral("copy"));
}

TEST_F(UpdateCycle, RepeatedTerminationsKeepTheTextWithoutReloading)
{
    int reloads = 0;
    coordinator.renderHost.reloadPage = [&] { ++reloads; };
    bool gaveUp = false;
    QObject::connect(&coordinator, &CodeMirrorEditorCoordinator::renderRecoveryGaveUp, [&] { gaveUp = true; });
    for (int i = 0; i < 4; ++i) {
        launch(QStringLiteral("alpha"));
        message(QStringLiteral("tarvelCMRecoverySnapshot"),
                {{QStringLiteral("documentToken"), kA}, {QStringLiteral("text"), QStringLiteral("typed %1").arg(i)}});
        coordinator.pageProcessTerminated();
        EXPECT_EQ(binding, QStringLiteral("typed %1").arg(i)) << "the recovery copy is adopted first";
        clock.advance(1.0);
    }
    EXPECT_EQ(reloads, 3);
    EXPECT_TRUE(gaveUp);
    EXPECT_EQ(coordinator.renderHealth.gaveUpEpisodes, 1);
}

TEST_F(UpdateCycle, AReloadedPageComesBackWhereTheUserWas)
{
    launch(QStringLiteral("alpha beta"));
    message(QStringLiteral("tarvelCMSelectionChanged"),
            {{QStringLiteral("documentToken"), kA}, {QStringLiteral("from"), 6}, {QStringLiteral("to"), 10}});
    message(QStringLiteral("tarvelCMScroll"), {{QStringLiteral("documentToken"), kA}, {QStringLiteral("pos"), 6}, {QStringLiteral("anchor"), 0.3}});
    message(QStringLiteral("tarvelCMFocusChanged"), {{QStringLiteral("documentToken"), kA}, {QStringLiteral("focused"), true}});
    coordinator.pageProcessTerminated();
    const auto relaunch = coordinator.prepareLaunch(inputs.settings);
    EXPECT_EQ(relaunch.settings.initialSelection, (MarkdownEditorTextRange{6, 4}));
    EXPECT_TRUE(relaunch.settings.autofocus) << "the editor had the focus";
    page.calls.clear();
    coordinator.pageDidFinishLoad(inputs.settings);
    EXPECT_EQ(page.argsOf(QStringLiteral("restoreScrollAnchor")), (QList<QJsonArray>{QJsonArray{6, 0.3}}));

    inputs.documentKey = kB;
    binding = QStringLiteral("other");
    update();
    coordinator.pageProcessTerminated();
    EXPECT_FALSE(coordinator.prepareLaunch(inputs.settings).settings.initialSelection)
        << "another note starts from its own selection";
}

TEST(TarvelMainThreadStallMonitor, ALateHeartbeatReportsItsLateness)
{
    auto& monitor = TarvelMainThreadStallMonitor::shared();
    QList<double> reported;
    const auto connection = QObject::connect(&monitor, &TarvelMainThreadStallMonitor::stallDetected,
                                             [&](double d) { reported << d; });
    monitor.heartbeat(1e6); // starts a fresh count
    reported.clear();
    EXPECT_FALSE(monitor.heartbeat(1e6 + 2.75)) << "1.75 s late is below the threshold";
    EXPECT_EQ(monitor.heartbeat(1e6 + 6.25), std::optional<double>(2.5));
    EXPECT_EQ(reported, QList<double>{2.5});
    QObject::disconnect(connection);
}
