#include "StoreTestSupport.h"

#include "Services/AutomaticUpdateCheckService.h"
#include "Services/BetaFeedbackAskService.h"

#include "SignalCounter.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QThreadPool>

#include <atomic>

#include <gtest/gtest.h>

using cindral::ResearchBibliographyStyle;
using cindral::ResearchLibrarySyncKind;
namespace Flow = cindral::ResearchUnifiedFlow;

namespace {

cindral::VaultProseReport reportOf(qint64 documents)
{
    cindral::VaultProseReport report;
    report.documentCount = documents;
    return report;
}

} // namespace

TEST(CaptureStoreResearch, ANewStoreStartsWithTheDocumentedChoices)
{
    StoreHarness harness;
    const auto store = harness.launch();

    const ResearchState& research = store->research();
    EXPECT_EQ(research.selectedResearchBibliographyStyle.rawValue, QStringLiteral("apa"));
    EXPECT_EQ(research.selectedResearchBibliographyStyle.title, QStringLiteral("APA 7"));
    EXPECT_EQ(research.selectedResearchBibliographyStyle.kind, ResearchBibliographyStyle::Kind::authorDate);
    EXPECT_EQ(research.selectedResearchBibliographyStyle.source, ResearchBibliographyStyle::Source::bundled);
    EXPECT_EQ(research.researchLibrarySyncState.kind, ResearchLibrarySyncKind::idle);
    EXPECT_EQ(research.researchLibrarySyncState.message, QStringLiteral("No watched BibTeX file."));
    EXPECT_EQ(research.researchCitationEditRevision, 0u);

    const ExportsState& exports = store->exports();
    EXPECT_EQ(exports.selectedKnowledgeMapExportFormats.size(), 5);
    EXPECT_EQ(exports.feedbackDraft.category, TarvelFeedbackCategory::other);
    EXPECT_TRUE(exports.feedbackDraft.includeDiagnostics);
    EXPECT_FALSE(exports.feedbackDraft.attachCurrentNote || exports.feedbackDraft.attachExportFile
                 || exports.feedbackDraft.allowFileNames || exports.feedbackDraft.allowFullLocalPaths);
    EXPECT_FALSE(exports.vaultProseReport.has_value());
    EXPECT_FALSE(exports.lastNoteExportFormat.has_value());

    // A test run never invites feedback or checks for updates on its own.
    EXPECT_TRUE(store->betaFeedbackAsk().suppressesPresentation());
    EXPECT_TRUE(store->automaticUpdateCheck().suppressesAutomaticChecks());
    EXPECT_FALSE(store->automaticUpdateCheck().feedURL().has_value());
}

TEST(CaptureStoreResearch, OnlyObservedResearchFieldsNotify)
{
    StoreHarness harness;
    const auto store = harness.launch();
    SignalCounter changed(store.get(), &CaptureStore::researchChanged);

    Flow::PendingCitationToken token;
    token.note = {QStringLiteral("v1"), QStringLiteral("Notes/Claim.md")};
    store->updateResearch([&](ResearchState& research) {
        research.pendingResearchCitationToken = token;
        research.researchCitationRequestID = QUuid::createUuid();
        research.researchCitationEditRevision += 1;
        research.researchCitationEditorSnapshot = cindral::ResearchCitationInsertion::EditorSnapshot{};
        research.researchCitationReturnLocation = cindral::ResearchCitationReturnLocation{};
    });
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(store->research().pendingResearchCitationToken, token) << "stored all the same";

    store->updateResearch([&](ResearchState& research) {
        research.pendingResearchCitationInsertion = Flow::PendingCitationInsertion{token, QStringLiteral("smith2020")};
    });
    EXPECT_EQ(changed.count(), 1);

    // An editor command is a ticket: the same request again is no change,
    // a new request with the same command is.
    const cindral::MarkdownEditorCommandRequest focus(cindral::MarkdownEditorCommands::Action::focus);
    store->updateResearch([&](ResearchState& research) { research.pendingMarkdownEditorCommand = focus; });
    store->updateResearch([&](ResearchState& research) { research.pendingMarkdownEditorCommand = focus; });
    EXPECT_EQ(changed.count(), 2);
    store->updateResearch([](ResearchState& research) {
        research.pendingMarkdownEditorCommand =
            cindral::MarkdownEditorCommandRequest(cindral::MarkdownEditorCommands::Action::focus);
    });
    EXPECT_EQ(changed.count(), 3);

    // A session is one object: a new one is a change even with equal fields.
    const auto session = std::make_shared<ResearchCitationSession>(
        QStringLiteral("smith2020"), QStringLiteral("smith2020"), QStringLiteral("Title"), QStringLiteral("v1"));
    store->updateResearch([&](ResearchState& research) { research.researchCitationSession = session; });
    store->updateResearch([&](ResearchState& research) { research.researchCitationSession = session; });
    EXPECT_EQ(changed.count(), 4);
    store->updateResearch([](ResearchState& research) {
        research.researchCitationSession = std::make_shared<ResearchCitationSession>(
            QStringLiteral("smith2020"), QStringLiteral("smith2020"), QStringLiteral("Title"), QStringLiteral("v1"));
    });
    EXPECT_EQ(changed.count(), 5);

    // An anchored note named in another Unicode form is the same note.
    store->updateResearch([](ResearchState& research) {
        research.researchReferencesAnchoredNotes = {Flow::NoteIdentity{QStringLiteral("v1"), QStringLiteral("Caf\u00e9.md")}};
    });
    store->updateResearch([](ResearchState& research) {
        research.researchReferencesAnchoredNotes = {Flow::NoteIdentity{QStringLiteral("v1"), QStringLiteral("Cafe\u0301.md")}};
    });
    EXPECT_EQ(changed.count(), 6);
}

TEST(CaptureStoreResearch, AWatchedReloadPublishesTheLibraryAndItsStateTogether)
{
    StoreHarness harness;
    const auto store = harness.launch();
    SignalCounter changed(store.get(), &CaptureStore::researchChanged);

    ResearchWatchedSyncPayload payload;
    payload.configuration.displayName = QStringLiteral("library.bib");
    ResearchSource source;
    source.citeKey = QStringLiteral("smith2020");
    payload.sources = {source, source};
    payload.importedCount = 2;
    payload.duplicateCiteKeys = {QStringLiteral("smith2020")};
    payload.syncState.kind = ResearchLibrarySyncKind::synced;
    payload.changedPaths = {QUrl(QStringLiteral("https://example.com/not-a-file"))};
    store->publishWatchedResearchSync(payload);

    EXPECT_EQ(changed.count(), 1) << "one change for the four fields";
    const ResearchState& research = store->research();
    EXPECT_EQ(research.researchLibraryConfiguration, payload.configuration);
    EXPECT_EQ(research.researchLibrarySyncState.kind, ResearchLibrarySyncKind::synced);
    EXPECT_EQ(research.researchSources.size(), 2);
    EXPECT_EQ(research.researchDuplicateCiteKeys, payload.duplicateCiteKeys);
}

TEST(CaptureStoreResearch, TheProseReportIsComputedOnceAndKeptForItsVault)
{
    StoreHarness harness;
    const auto store = harness.launch();
    std::atomic<int> builds = 0;
    QSemaphore release;
    store->setVaultProseReportBuilder([&](const QString&, const std::function<bool()>&) {
        ++builds;
        release.acquire();
        return std::optional(reportOf(builds));
    });

    store->computeVaultProseReport();
    EXPECT_EQ(store->vaultProseReportComputeCount(), 0) << "no vault folder is open";

    store->setFolderURL(harness.path(QStringLiteral("vault")));
    store->setSelectedVaultID(QStringLiteral("v1"));
    SignalCounter changed(store.get(), &CaptureStore::exportsChanged);
    store->computeVaultProseReport();
    store->computeVaultProseReport();
    EXPECT_EQ(store->vaultProseReportComputeCount(), 1) << "two requests share one computation";
    EXPECT_TRUE(store->isVaultProseReportComputing());
    release.release();
    settle();
    ASSERT_TRUE(store->exports().vaultProseReport.has_value());
    EXPECT_EQ(store->exports().vaultProseReport->documentCount, 1);
    EXPECT_EQ(store->vaultProseReportVaultID(), QStringLiteral("v1"));
    EXPECT_FALSE(store->isVaultProseReportComputing());
    EXPECT_EQ(changed.count(), 1);

    store->computeVaultProseReport();
    EXPECT_EQ(store->vaultProseReportComputeCount(), 1) << "the kept report is reused";

    // Another vault: the kept report goes, and a result that comes back
    // after an invalidation never lands.
    store->setSelectedVaultID(QStringLiteral("v2"));
    store->computeVaultProseReport();
    EXPECT_EQ(store->vaultProseReportComputeCount(), 2);
    EXPECT_FALSE(store->exports().vaultProseReport.has_value());
    store->invalidateVaultProseReport();
    release.release();
    settle();
    EXPECT_FALSE(store->exports().vaultProseReport.has_value());
    EXPECT_FALSE(store->vaultProseReportVaultID().has_value());
}

TEST(CaptureStoreResearch, AProseReportRequestRunsTheComputationOnTheNextTurn)
{
    StoreHarness harness;
    const auto store = harness.launch();
    std::atomic<int> builds = 0;
    store->setVaultProseReportBuilder([&](const QString& folder, const std::function<bool()>&) {
        ++builds;
        return folder.endsWith(QStringLiteral("vault")) ? std::optional(reportOf(3)) : std::nullopt;
    });
    store->setFolderURL(harness.path(QStringLiteral("vault")));
    store->setSelectedVaultID(QStringLiteral("v1"));

    store->requestVaultProseReport();
    EXPECT_TRUE(store->hasPendingVaultProseReportRequest());
    store->requestVaultProseReport();
    QCoreApplication::processEvents();
    settle();
    EXPECT_EQ(builds, 1) << "the second request replaced the first";
    ASSERT_TRUE(store->exports().vaultProseReport.has_value());
    EXPECT_EQ(store->exports().vaultProseReport->documentCount, 3);
}

TEST(ResearchCitationSessionTest, TellsObserversOnlyOfRealChanges)
{
    ResearchCitationSession session(QStringLiteral("src-1"), QStringLiteral("Smith2020"), QStringLiteral("Title"),
                                    QStringLiteral("v1"));
    int changes = 0;
    QObject::connect(&session, &ResearchCitationSession::changed, [&changes] { ++changes; });
    EXPECT_EQ(session.phase(), ResearchCitationSession::Phase::preview);
    session.setPhase(ResearchCitationSession::Phase::preview);
    session.setMessage(std::nullopt);
    EXPECT_EQ(changes, 0);
    session.setPhase(ResearchCitationSession::Phase::failed);
    session.setMessage(QStringLiteral("The vault changed. Choose a source and destination in the current vault."));
    session.setMessage(QStringLiteral("The vault changed. Choose a source and destination in the current vault."));
    EXPECT_EQ(changes, 2);
}
