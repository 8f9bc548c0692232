#include "History/NoteHistoryDiff.h"
#include "History/NoteHistoryStore.h"
#include "History/TrustLedger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace cindral;

namespace {

// A history root in a temporary folder with a clock the test moves.
struct HistoryFixture : ::testing::Test {
    QTemporaryDir tmp;
    std::shared_ptr<QDateTime> clock = std::make_shared<QDateTime>(QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC));

    NoteHistoryStore store(const QString& writer = QStringLiteral("writer-A"), NoteHistoryRetentionPolicy policy = {}) const
    {
        NoteHistoryStore::Options options;
        options.retention = policy;
        options.writerID = writer;
        options.deviceID = QStringLiteral("device-1");
        auto c = clock;
        options.now = [c] { return *c; };
        return *NoteHistoryStore::create(tmp.filePath(QStringLiteral("history")), options);
    }
    QString folder(const QString& relativePath) const
    {
        return QDir(tmp.filePath(QStringLiteral("history"))).filePath(NoteHistoryStore::historyFolderName(relativePath));
    }
    void advance(int seconds) { *clock = clock->addSecs(seconds); }

    static NoteHistoryStore::RecordRequest autosave(const QString& path, const QString& text)
    {
        NoteHistoryStore::RecordRequest r;
        r.relativePath = path;
        r.content = text;
        r.event = NoteHistoryEvent::autosave;
        return r;
    }
};

void writeFile(const QString& path, const QByteArray& bytes, const std::optional<QDateTime>& modified = std::nullopt)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.flush();
    if (modified)
        f.setFileTime(*modified, QFileDevice::FileModificationTime);
}

QJsonObject manifestJson(const QString& folder)
{
    QFile f(QDir(folder).filePath(QStringLiteral("manifest.json")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

} // namespace

TEST(NoteHistoryLayout, FolderNamesAndSnapshotJson)
{
    EXPECT_EQ(NoteHistoryStore::historyFolderName(QStringLiteral("Projects/Q3 plan.md")), QStringLiteral("Q3-plan-md-c1a54a60305f7306"));
    EXPECT_EQ(NoteHistoryStore::historyFolderName(QString()), QStringLiteral("-cbf29ce484222325"));
    EXPECT_TRUE(NoteHistoryStore::historyFolderName(QStringLiteral("/")).startsWith(QStringLiteral("--")));
    EXPECT_EQ(NoteHistoryStore::historyFolderName(QString(60, QLatin1Char('a')) + QStringLiteral(".md")).indexOf(QLatin1Char('-')), 40);

    const QByteArray entry = R"({"id":"1700000000000-ab","event":"futureEvent","label":"L","timestamp":"2026-01-01T00:00:00Z",
        "aiGenerated":false,"contentFile":"1700000000000-ab.md","byteCount":3,"deviceID":42,"conflictSide":"sideways",
        "recovered":false,"custom":{"list":[1,2.5,true,null]}})";
    const auto s = NoteHistorySnapshot::fromJson(QJsonDocument::fromJson(entry).object());
    ASSERT_TRUE(s.has_value());
    EXPECT_TRUE(s->hasUnrecognizedEvent());
    EXPECT_EQ(s->event, NoteHistoryEvent::autosave);
    EXPECT_FALSE(s->deviceID.has_value());
    EXPECT_FALSE(s->conflictSide.has_value());
    const QByteArray written = QJsonDocument(s->toJson()).toJson(QJsonDocument::Compact);
    EXPECT_TRUE(written.contains("\"event\":\"futureEvent\""));
    EXPECT_TRUE(written.contains("\"conflictSide\":\"sideways\""));
    EXPECT_TRUE(written.contains("\"list\":[1,2.5,true,null]"));
    EXPECT_FALSE(written.contains("recovered"));

    QJsonObject bad = QJsonDocument::fromJson(entry).object();
    bad.insert(QStringLiteral("changeSummary"), 42);
    EXPECT_FALSE(NoteHistorySnapshot::fromJson(bad).has_value());

    NoteHistorySnapshot conflict = *s;
    conflict.unrecognizedEventRawValue.reset();
    conflict.event = NoteHistoryEvent::externalConflict;
    conflict.deviceID = QStringLiteral("me");
    conflict.conflictSide = NoteHistoryConflictSide::remote;
    EXPECT_EQ(conflict.displayLabel(QStringLiteral("me")), QStringLiteral("Sync conflict \u2014 other device's version"));
    EXPECT_EQ(conflict.displayLabel(QStringLiteral("you")), QStringLiteral("Sync conflict \u2014 this device's version"));
    EXPECT_EQ(conflict.displayLabel(std::nullopt), QStringLiteral("L"));
}

TEST_F(HistoryFixture, RecordsSkipsDuplicatesAndCoalescesBursts)
{
    const NoteHistoryStore a = store();
    const QString path = QStringLiteral("Notes/a.md");
    const auto first = a.record(autosave(path, QStringLiteral("one")));
    ASSERT_TRUE(first.has_value() && first->has_value());
    EXPECT_EQ((*first)->changeSummary, QStringLiteral("First version"));
    EXPECT_EQ((*first)->contentHash, TrustLedger::sha256Hex(QStringLiteral("one")));
    EXPECT_EQ(manifestJson(folder(path)).value(QStringLiteral("schemaVersion")).toInt(), 1);

    // The same text again writes nothing.
    advance(10);
    const auto same = a.record(autosave(path, QStringLiteral("one")));
    ASSERT_TRUE(same.has_value());
    EXPECT_FALSE(same->has_value());

    // Within the window the same writer updates its snapshot.
    advance(60);
    const auto merged = a.record(autosave(path, QStringLiteral("one\ntwo")));
    ASSERT_TRUE(merged.has_value() && merged->has_value());
    EXPECT_EQ((*merged)->id, (*first)->id);
    EXPECT_EQ(a.timeline(path).size(), 1);
    EXPECT_EQ(*a.content((*first)->id, path), QStringLiteral("one\ntwo"));
    // The replaced text's file is gone; only the merged version's file stays.
    EXPECT_EQ(QDir(folder(path)).entryList({QStringLiteral("*.md")}, QDir::Files).size(), 1);

    // Another writer, a milestone or a long pause start new snapshots.
    advance(30);
    ASSERT_TRUE(store(QStringLiteral("writer-B")).record(autosave(path, QStringLiteral("b"))).value().has_value());
    advance(30);
    NoteHistoryStore::RecordRequest ai = autosave(path, QStringLiteral("b"));
    ai.event = NoteHistoryEvent::aiInsert;
    ASSERT_TRUE(a.record(ai).value().has_value());
    advance(200);
    ASSERT_TRUE(a.record(autosave(path, QStringLiteral("c"))).value().has_value());
    EXPECT_EQ(a.timeline(path).size(), 4);

    // A conflict already recorded is not recorded again.
    NoteHistoryStore::RecordRequest conflict = autosave(path, QStringLiteral("theirs"));
    conflict.event = NoteHistoryEvent::externalConflict;
    conflict.conflictSide = NoteHistoryConflictSide::remote;
    ASSERT_TRUE(a.record(conflict).value().has_value());
    advance(5);
    ASSERT_TRUE(a.record(autosave(path, QStringLiteral("d"))).has_value());
    EXPECT_FALSE(a.record(conflict).value().has_value());
    EXPECT_EQ(a.timeline(path).last().event, NoteHistoryEvent::autosave);
}

TEST_F(HistoryFixture, TokensRenamesLocksAndRemoval)
{
    const NoteHistoryStore s = store();
    const QString path = QStringLiteral("a.md");
    const quint64 token = s.operationToken(path);
    ASSERT_TRUE(s.record(autosave(path, QStringLiteral("text"))).has_value());

    // Renaming onto a path with its own history replaces that history.
    ASSERT_TRUE(s.record(autosave(QStringLiteral("b.md"), QStringLiteral("other"))).has_value());
    ASSERT_TRUE(s.rename(path, QStringLiteral("b.md")).has_value());
    NoteHistoryStore::RecordRequest late = autosave(path, QStringLiteral("late"));
    late.operationToken = token;
    EXPECT_EQ(s.record(late).error(), NoteHistoryError::operationInvalidated());
    const auto moved = s.timeline(QStringLiteral("b.md"));
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(*s.content(moved[0], QStringLiteral("b.md")), QStringLiteral("text"));
    EXPECT_EQ(manifestJson(folder(QStringLiteral("b.md"))).value(QStringLiteral("relativePath")).toString(), QStringLiteral("b.md"));
    EXPECT_EQ(s.content(QStringLiteral("nope"), QStringLiteral("b.md")).error(), NoteHistoryError::snapshotNotFound(QStringLiteral("nope")));

    // Locking purges every version behind a tombstone.
    ASSERT_TRUE(s.purgeHistoryForLock(QStringLiteral("b.md")).has_value());
    const QStringList left = QDir(folder(QStringLiteral("b.md"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(left, QStringList{QStringLiteral("locked.tombstone")});
    EXPECT_EQ(QFileInfo(QDir(folder(QStringLiteral("b.md"))).filePath(QStringLiteral("locked.tombstone"))).size(), 127);
    EXPECT_EQ(s.timelineState(QStringLiteral("b.md")),
              NoteHistoryTimelineState::unavailable(NoteHistoryUnavailableReason::locked()));
    EXPECT_EQ(s.record(autosave(QStringLiteral("b.md"), QStringLiteral("x"))).error(),
              NoteHistoryError::historyUnavailable(NoteHistoryUnavailableReason::locked()));
    ASSERT_TRUE(s.clearLockTombstone(QStringLiteral("b.md")).has_value());
    EXPECT_FALSE(QFileInfo::exists(folder(QStringLiteral("b.md"))));

    // A tombstone placeholder from another device blocks as well.
    writeFile(QDir(folder(QStringLiteral("c.md"))).filePath(QStringLiteral(".locked.tombstone.icloud")), "");
    EXPECT_TRUE(s.hasLockTombstone(QStringLiteral("c.md")));
    ASSERT_TRUE(s.removeHistory(QStringLiteral("c.md")).has_value());
    EXPECT_FALSE(QFileInfo::exists(folder(QStringLiteral("c.md"))));
}

TEST_F(HistoryFixture, DamagedNewerAndConflictingManifests)
{
    const NoteHistoryStore s = store();
    const QString path = QStringLiteral("n.md");
    const QString dir = folder(path);

    writeFile(QDir(dir).filePath(QStringLiteral("manifest.json")), "not json");
    EXPECT_TRUE(s.timelineState(path).isKnownEmpty());
    ASSERT_EQ(s.quarantinedManifests(path).size(), 1);
    EXPECT_TRUE(s.quarantinedManifests(path)[0].endsWith(QStringLiteral("quarantine/manifest-20260301T090000Z.json")));
    writeFile(QDir(dir).filePath(QStringLiteral("manifest.json")), "{}");
    EXPECT_TRUE(s.timelineState(path).isKnownEmpty());
    EXPECT_TRUE(s.quarantinedManifests(path)[0].endsWith(QStringLiteral("manifest-20260301T090000Z-2.json")));

    const QByteArray newer = R"({"schemaVersion":2,"relativePath":"n.md","snapshots":"later"})";
    writeFile(QDir(dir).filePath(QStringLiteral("manifest.json")), newer);
    EXPECT_EQ(s.timelineState(path), NoteHistoryTimelineState::unavailable(NoteHistoryUnavailableReason::newerSchema(2)));
    EXPECT_EQ(s.record(autosave(path, QStringLiteral("x"))).error(),
              NoteHistoryError::historyUnavailable(NoteHistoryUnavailableReason::newerSchema(2)));
    QFile f(QDir(dir).filePath(QStringLiteral("manifest.json")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), newer);
    f.close();
    QFile::remove(QDir(dir).filePath(QStringLiteral("manifest.json")));

    // A conflict copy from a sync service is merged and then deleted.
    ASSERT_TRUE(s.record(autosave(path, QStringLiteral("mine"))).has_value());
    NoteHistoryStore::Manifest other{1, path, {}, {}};
    NoteHistorySnapshot theirs;
    theirs.id = QStringLiteral("1772355000000-beef");
    theirs.label = QStringLiteral("Edited");
    theirs.timestamp = clock->addSecs(-600);
    theirs.contentFile = theirs.id + QStringLiteral(".md");
    other.snapshots.append(theirs);
    writeFile(QDir(dir).filePath(theirs.contentFile), "theirs");
    writeFile(QDir(dir).filePath(QStringLiteral("manifest 2.json")), QJsonDocument(other.toJson()).toJson());
    const auto merged = s.timeline(path);
    ASSERT_EQ(merged.size(), 2);
    EXPECT_EQ(merged[0].id, theirs.id);
    EXPECT_FALSE(QFileInfo::exists(QDir(dir).filePath(QStringLiteral("manifest 2.json"))));
}

TEST_F(HistoryFixture, OrphanedContentFilesAreRecoveredOrLeftAlone)
{
    const NoteHistoryStore s = store();
    const QString path = QStringLiteral("o.md");
    const QString dir = folder(path);
    ASSERT_TRUE(s.record(autosave(path, QStringLiteral("base"))).has_value());
    const qint64 ms = clock->addSecs(-3600).toMSecsSinceEpoch();
    const QString settled = QString::number(ms) + QStringLiteral("-a1.md");
    const QString fresh = QString::number(ms + 1) + QStringLiteral("-a2.md");
    const QString badHex = QString::number(ms + 2) + QStringLiteral("-zz.md");
    writeFile(QDir(dir).filePath(settled), "settled", clock->addSecs(-300));
    writeFile(QDir(dir).filePath(fresh), "fresh", clock->addSecs(-30));
    writeFile(QDir(dir).filePath(badHex), "bad", clock->addSecs(-300));
    // What a crash between the temporary file and the rename leaves behind.
    writeFile(QDir(dir).filePath(QStringLiteral("manifest.json.Ab12Cd")), "{\"schemaVersion\":1,");
    writeFile(QDir(dir).filePath(QString::number(ms + 3) + QStringLiteral("-a3.md.Xy9")), "partial", clock->addSecs(-300));

    const auto timeline = s.timeline(path);
    ASSERT_EQ(timeline.size(), 2);
    EXPECT_EQ(timeline[0].label, QStringLiteral("Recovered"));
    EXPECT_TRUE(timeline[0].isRecovered);
    EXPECT_EQ(timeline[0].timestamp, QDateTime::fromSecsSinceEpoch(ms / 1000, Qt::UTC));
    EXPECT_EQ(*s.content(timeline[1], path), QStringLiteral("base"));
    EXPECT_EQ(manifestJson(dir).value(QStringLiteral("snapshots")).toArray().size(), 2);
}

TEST_F(HistoryFixture, PruningKeepsMilestonesRecentEditsAndUnknownEvents)
{
    NoteHistoryRetentionPolicy policy;
    policy.autosaveCoalesceWindow = 0;
    const NoteHistoryStore s = store(QStringLiteral("w"), policy);
    const QString path = QStringLiteral("p.md");
    const QDateTime start = *clock;
    auto recordAt = [&](const QString& text, NoteHistoryEvent event, const QDateTime& at) {
        NoteHistoryStore::RecordRequest r = autosave(path, text);
        r.event = event;
        r.at = at;
        return s.record(r);
    };
    ASSERT_TRUE(recordAt(QStringLiteral("old autosave"), NoteHistoryEvent::autosave, start.addDays(-31)).has_value());
    ASSERT_TRUE(recordAt(QStringLiteral("old rename"), NoteHistoryEvent::rename, start.addDays(-31)).has_value());
    for (int i = 0; i < 51; ++i)
        ASSERT_TRUE(recordAt(QStringLiteral("edit %1").arg(i), NoteHistoryEvent::autosave, start.addSecs(-600 + i)).has_value());

    const auto kept = s.timeline(path);
    int autosaves = 0;
    bool renameKept = false;
    for (const auto& snap : kept) {
        autosaves += snap.event == NoteHistoryEvent::autosave;
        renameKept = renameKept || snap.event == NoteHistoryEvent::rename;
        EXPECT_NE(*s.content(snap, path), QStringLiteral("old autosave"));
        EXPECT_NE(*s.content(snap, path), QStringLiteral("edit 0"));
    }
    EXPECT_EQ(autosaves, 50);
    EXPECT_TRUE(renameKept);
    // Pruned versions' files are gone with their entries.
    EXPECT_EQ(QDir(folder(path)).entryList({QStringLiteral("*.md")}, QDir::Files).size(), kept.size());
}

TEST_F(HistoryFixture, AQuarantinedManifestProtectsOldVersions)
{
    const NoteHistoryStore s = store();
    const QString path = QStringLiteral("q.md");
    const QString dir = folder(path);
    // A version from 40 days ago whose manifest entry was in the damaged file.
    const QString old = QString::number(clock->addDays(-40).toMSecsSinceEpoch()) + QStringLiteral("-c0ffee.md");
    writeFile(QDir(dir).filePath(old), "precious", clock->addDays(-40));
    writeFile(QDir(dir).filePath(QStringLiteral("manifest.json")), "{ damaged");
    ASSERT_TRUE(s.record(autosave(path, QStringLiteral("new text"))).has_value());
    ASSERT_TRUE(s.prune(path).has_value());
    EXPECT_TRUE(QFileInfo::exists(QDir(dir).filePath(old)));
    EXPECT_EQ(s.quarantinedManifests(path).size(), 1);
}

TEST(NoteHistoryDiff, SummariesByEventAndChange)
{
    using E = NoteHistoryEvent;
    struct Case { std::optional<QString> oldText; QString newText; E event; const char* summary; };
    const Case cases[] = {
        {QStringLiteral("a"), QStringLiteral("b"), E::rename, "Renamed note"},
        {QStringLiteral("a"), QStringLiteral("b"), E::create, "Created"},
        {std::nullopt, QStringLiteral("b"), E::autosave, "First version"},
        {QString(), QStringLiteral("b"), E::autosave, "First version"},
        {QStringLiteral("text"), QStringLiteral("text\n![x](a.png)\nmore"), E::autosave, "Added an image"},
        {QStringLiteral("t"), QStringLiteral("t ![a](a) ![b](b) ![c](c)"), E::imageInsert, "Added 3 images"},
        {QStringLiteral("t ![a](a)"), QStringLiteral("t"), E::autosave, "Removed an image"},
        {QStringLiteral("a"), QStringLiteral("a\nnew paragraph"), E::autosave, "Added a paragraph"},
        {QStringLiteral("a"), QStringLiteral("a\n# A\n## B"), E::autosave, "Added 2 headings"},
        {QStringLiteral("- a"), QStringLiteral("- b"), E::autosave, "Edited a list item"},
        {QStringLiteral("# Title"), QStringLiteral("Title"), E::aiInsert, "Edited a paragraph"},
        {QStringLiteral("keep\n1. x\n2) y\n10. z"), QStringLiteral("keep"), E::autosave, "Removed 3 list items"},
        {QStringLiteral("a"), QStringLiteral("a\n\n   \n"), E::autosave, "No textual change"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NoteHistoryDiff::summary(c.oldText, c.newText, c.event), QString::fromUtf8(c.summary)) << c.summary;
    EXPECT_EQ(NoteHistoryDiff::lineDelta(QStringLiteral("a\nb"), QStringLiteral("a\nc\nd")), (NoteHistoryDiff::LineDelta{2, 1}));
}
