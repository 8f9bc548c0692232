#include "History/SyncConflictArtifacts.h"

#include <gtest/gtest.h>

using namespace cindral;
using namespace cindral::SyncConflictArtifacts;

TEST(SyncConflictArtifacts, RecognisesEachServicesNames)
{
    struct Case { const char* copy; const char* original; std::optional<Service> service; };
    const Case cases[] = {
        {"Plan.sync-conflict-20240105-093012-7KQZ2XA.md", "Plan.md", Service::syncthing},
        {"Plan [Conflict].md", "Plan.md", Service::googleDrive},
        {"Plan [Conflict 2].md", "Plan.md", Service::googleDrive},
        {"Plan (Laptop's conflicted copy 2024-01-05).md", "Plan.md", Service::dropbox},
        {"Plan (conflicted copy 2024-01-05 093012).md", "Plan.md", Service::nextcloud},
        {"Plan (CONFLICTED COPY 2024-01-05 093012).md", "Plan.md", Service::nextcloud},
        {"Projects/Plan (CONFLICTED COPY).MD", "Projects/Plan.md", Service::dropbox},
        {"Plan [conflict].md", nullptr, std::nullopt},
        {"Diagram (conflicted copy).png", nullptr, std::nullopt},
        {"Plan.md", nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto match = classify(QString::fromUtf8(c.copy));
        ASSERT_EQ(match.has_value(), c.service.has_value()) << c.copy;
        if (match) {
            EXPECT_EQ(match->originalRelativePath, QString::fromUtf8(c.original)) << c.copy;
            EXPECT_EQ(match->service, *c.service) << c.copy;
        }
    }
    EXPECT_EQ(label(Service::googleDrive), QStringLiteral("Google Drive"));
    EXPECT_EQ(serviceFromString(QStringLiteral("oneDrive")), Service::oneDrive);
    EXPECT_FALSE(serviceFromString(QStringLiteral("OneDrive")).has_value());
}

TEST(SyncConflictArtifacts, ScanAllSortsCopiesIntoConflictsAndCandidates)
{
    const QStringList paths = {
        QStringLiteral("Notes/Plan (conflicted copy).md"), QStringLiteral("Notes/Plan.md"),
        QStringLiteral("Notes/Plan (conflicted copy).md"), QStringLiteral("Gone (conflicted copy).md"),
        QStringLiteral("Diagram (conflicted copy).png"), QStringLiteral("Diagram.png"),
        QStringLiteral("Photo (conflicted copy).jpg"), QStringLiteral("Plan (conflicted copy)"),
        QStringLiteral("Up (conflicted copy).MD"), QStringLiteral("Up.MD"),
    };
    const ScanResult result = scanAll(paths);
    EXPECT_EQ(result.confirmedTextConflicts,
              (QList<Match>{{QStringLiteral("Notes/Plan (conflicted copy).md"), QStringLiteral("Notes/Plan.md"), Service::dropbox}}));
    using RC = RecoveryCandidate;
    const QList<RC> expected = {
        {QStringLiteral("Diagram (conflicted copy).png"), Service::dropbox, Confidence::filenameConvention,
         RC::NonTextArtifact{QStringLiteral("Diagram.png")}},
        {QStringLiteral("Gone (conflicted copy).md"), Service::dropbox, Confidence::filenameConvention,
         RC::UnpairedKnownArtifact{QStringLiteral("Gone.md")}},
        {QStringLiteral("Photo (conflicted copy).jpg"), Service::dropbox, Confidence::filenameConvention,
         RC::NonTextArtifact{std::nullopt}},
        {QStringLiteral("Up (conflicted copy).MD"), Service::dropbox, Confidence::filenameConvention,
         RC::UnpairedKnownArtifact{QStringLiteral("Up.md")}},
    };
    EXPECT_EQ(result.recoveryCandidates, expected);
    EXPECT_EQ(scan(paths).size(), 1);
}

TEST(SyncConflictArtifacts, PossibleDuplicatesNeedExactlyOneShorterName)
{
    const QStringList paths = {
        QStringLiteral("Plan.md"), QStringLiteral("Plan-Laptop.md"), QStringLiteral("Plan-A.md"),
        QStringLiteral("Plan-A-2.md"), QStringLiteral("Plan2.md"), QStringLiteral("Archive/Plan-Laptop.md"),
        QStringLiteral("plan-desk.MD"),
    };
    QStringList proposed;
    for (const auto& c : possibleDuplicateCandidates(paths, Service::oneDrive)) {
        EXPECT_EQ(c.confidence, Confidence::possibleDuplicate);
        proposed << c.artifactRelativePath + QStringLiteral(" <- ")
                + std::get<RecoveryCandidate::PossibleDuplicate>(c.kind).suggestedOriginalRelativePath;
    }
    EXPECT_EQ(proposed, (QStringList{QStringLiteral("Plan-A.md <- Plan.md"), QStringLiteral("Plan-Laptop.md <- Plan.md"),
                                     QStringLiteral("plan-desk.MD <- Plan.md")}));
}
