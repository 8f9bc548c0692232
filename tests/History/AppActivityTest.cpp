#include "History/AppActivity.h"
#include "History/TarvelTrustManifest.h"

#include <QFile>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace cindral;
using C = AppActivityTemplate::Case;

TEST(AppActivityTemplate, TitlesAndDetails)
{
    struct Case { AppActivityTemplate t; const char* title; const char* detail; };
    const Case cases[] = {
        {AppActivityTemplate::withCount(C::vaultIndexingSucceeded, 1), "Vault indexed", "Indexed 1 note."},
        {AppActivityTemplate::withCount(C::vaultIndexingSucceeded, 0), "Vault indexed", "Indexed 0 notes."},
        {AppActivityTemplate::withCount(C::integrityScanNeedsAttention, 12), "Vault scan needs attention", "Found 12 issues to review."},
        {AppActivityTemplate::exportActivity(C::exportFailed, ExportActivityKind::note), "Export failed note",
         "Tarvel couldn't finish the note export."},
        {AppActivityTemplate::exportActivity(C::exportPreflight, ExportActivityKind::sharePack), "Preparing export",
         "Checking the Share Pack before writing it."},
        {AppActivityTemplate::exportActivity(C::exportInterrupted, ExportActivityKind::bibliography),
         "Export interrupted bibliography", "Tarvel closed before this export finished."},
        {AppActivityTemplate::gitBackupSucceeded(true), "Vault backed up", "Committed locally; push is pending."},
        {AppActivityTemplate::gitBackupNeedsAttention(GitSyncCause::nestedRepository), "Backup needs attention",
         "This vault sits inside another Git repository."},
        {AppActivityTemplate::captureExtraction(C::captureExtractionFailed, CaptureExtractionKind::clipPDF),
         "Extraction failed", "Couldn't extract text from this PDF."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.t.title(), QString::fromUtf8(c.title));
        EXPECT_EQ(c.t.detail(), QString::fromUtf8(c.detail));
    }
    EXPECT_EQ(AppActivitySanitizer::sanitize(QStringLiteral("Saved ~/notes")), QStringLiteral("[redacted]"));
    EXPECT_EQ(AppActivitySanitizer::sanitize(QStringLiteral("HTTPS://EXAMPLE.COM")), QStringLiteral("[redacted]"));
    EXPECT_EQ(AppActivitySanitizer::sanitize(QStringLiteral("a\\b")), QStringLiteral("[redacted]"));
    EXPECT_EQ(AppActivitySanitizer::sanitize(QStringLiteral("Time: 10:30")), QStringLiteral("Time: 10:30"));
}

TEST(AppActivity, JsonAndPruning)
{
    const QDateTime now = QDateTime(QDate(2026, 5, 10), QTime(12, 0), Qt::UTC);
    const AppActivity a = AppActivity::make(QUuid::createUuid(), QStringLiteral("vault-1"), ActivityCategory::export_,
                                            AppActivityTemplate::of(C::gitBackupRunning), std::nullopt,
                                            ActivityLifecycle::running, now, std::nullopt, std::nullopt);
    const QJsonObject json = a.toJson();
    EXPECT_EQ(json.size(), 7);
    EXPECT_EQ(json.value(QStringLiteral("category")).toString(), QStringLiteral("export"));
    EXPECT_EQ(AppActivity::fromJson(json), a);
    QJsonObject badLifecycle = json;
    badLifecycle.insert(QStringLiteral("lifecycle"), QStringLiteral("paused"));
    EXPECT_FALSE(AppActivity::fromJson(badLifecycle).has_value());
    QJsonObject noTitle = json;
    noTitle.remove(QStringLiteral("title"));
    EXPECT_FALSE(AppActivity::fromJson(noTitle).has_value());

    auto at = [&](qint64 secondsAgo, std::optional<qint64> endedSecondsAgo = std::nullopt) {
        AppActivity r = a;
        r.id = QUuid::createUuid();
        r.startedAt = now.addSecs(-secondsAgo);
        if (endedSecondsAgo)
            r.endedAt = now.addSecs(-*endedSecondsAgo);
        return r;
    };
    EXPECT_TRUE(ActivityHistoryPolicy::pruned({}, now).isEmpty());
    const AppActivity tooOld = at(604801 + 10, 604801);
    const AppActivity restarted = at(8 * 86400, 6 * 86400);
    const AppActivity tie1 = at(100);
    const AppActivity tie2 = at(100);
    EXPECT_EQ(ActivityHistoryPolicy::pruned({tooOld, restarted, tie1, tie2}, now), (QList<AppActivity>{tie1, tie2, restarted}));
    QList<AppActivity> many;
    for (int i = 0; i < 51; ++i)
        many.append(at(3600 - i));
    const auto kept = ActivityHistoryPolicy::pruned(many, now);
    ASSERT_EQ(kept.size(), 50);
    EXPECT_EQ(kept.first(), many.last());
}

TEST(TarvelTrustManifest, DecodesTheShippedResourceAndRendersIt)
{
    QFile resource(QStringLiteral(TARVEL_TEST_RESOURCES_DIR "/TarvelTrustManifest.json"));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    const auto shipped = TarvelTrustManifest::fromData(resource.readAll());
    ASSERT_TRUE(shipped.has_value()) << shipped.error().toStdString();
    EXPECT_FALSE(shipped->networkActions.isEmpty());

    TarvelTrustManifest m;
    m.summary = QStringLiteral("S");
    m.sourceOfTruth = QStringLiteral("T");
    m.indexLocation = QStringLiteral("L");
    m.indexPolicy = QStringLiteral("P");
    m.ollamaPolicy = QStringLiteral("O");
    m.diagnosticsPolicy = QStringLiteral("D");
    EXPECT_EQ(m.readableSummary(), QStringLiteral("S\n\nFiles\nT\nIndex: L. P\n\nVault metadata\n\n\nSaving and conflicts\n\n\n"
                                                  "Network access\n\n\nOllama\nO\n\nDiagnostics\nD"));
    m.vaultWrites = {{QStringLiteral(".tarvel/starred.json"), QString(), QStringLiteral("JSON")}};
    m.networkActions = {{QStringLiteral("Crossref"), QStringLiteral("on lookup"), QStringLiteral("a DOI")}};
    EXPECT_TRUE(m.readableSummary().contains(QStringLiteral("\n.tarvel/starred.json:  [JSON]\n")));
    EXPECT_TRUE(m.readableSummary().contains(QStringLiteral("Crossref: on lookup \u2014 a DOI")));
    EXPECT_EQ(TarvelTrustManifest::fromData(QJsonDocument(m.toJson()).toJson()), m);

    QJsonObject missing = m.toJson();
    missing.remove(QStringLiteral("ollamaPolicy"));
    EXPECT_FALSE(TarvelTrustManifest::fromData(QJsonDocument(missing).toJson()).has_value());
    QJsonObject fractional = m.toJson();
    fractional.insert(QStringLiteral("version"), 1.5);
    EXPECT_FALSE(TarvelTrustManifest::fromData(QJsonDocument(fractional).toJson()).has_value());
}
