#include "History/TrustLedger.h"
#include "History/TrustLedgerStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace cindral;
using namespace cindral::TrustLedger;

namespace {

QDateTime utc(const char* iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toUTC();
}

EgressRecord egressAt(const char* iso, const QString& feature = QStringLiteral("Research metadata lookup"))
{
    return EgressRecord{QUuid::createUuid(), utc(iso), QStringLiteral("Crossref"), std::nullopt, feature, 0,
                        QStringLiteral("userApproved")};
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(TrustLedger, WritesCompactSortedLinesAndReadsThemBack)
{
    AnswerReceipt receipt{QUuid::fromString(QStringLiteral("0b5e5c1a-1111-4222-8333-944455556666")),
                          utc("2026-03-01T10:20:30Z"),
                          QStringLiteral("What \"is\"\n\there?"),
                          QStringLiteral("vault"),
                          QStringLiteral("OpenAI LLM"),
                          std::nullopt,
                          sha256Hex(QStringLiteral("answer")),
                          6,
                          {{QStringLiteral("Projects/Plan.md"), QStringLiteral("Plan"), sha256Hex(QStringLiteral("x")), 1}},
                          {}};
    const Entry entry = Entry::answer(receipt);
    const QByteArray line = entry.toJsonLine();
    EXPECT_FALSE(line.contains('\n'));
    EXPECT_TRUE(line.startsWith("{\"answer\":{\"answerCharacterCount\":6,"));
    EXPECT_TRUE(line.endsWith(",\"kind\":\"answer\",\"schemaVersion\":1}"));
    EXPECT_TRUE(line.contains("\"relativePath\":\"Projects/Plan.md\""));
    EXPECT_TRUE(line.contains("\"computations\":[]"));
    EXPECT_TRUE(line.contains("\"id\":\"0B5E5C1A-1111-4222-8333-944455556666\""));
    EXPECT_TRUE(line.contains("\"createdAt\":\"2026-03-01T10:20:30Z\""));
    EXPECT_FALSE(line.contains("modelUsed"));

    const auto back = Entry::fromJsonLine(line);
    ASSERT_TRUE(back.has_value()) << back.error().toStdString();
    EXPECT_EQ(*back, entry);
}

TEST(TrustLedger, ReadingRules)
{
    const QByteArray egress =
        "{\"egress\":{\"approval\":\"previewOff\",\"characterCount\":12,\"feature\":\"Ask\",\"id\":"
        "\"0b5e5c1a-1111-4222-8333-944455556666\",\"model\":null,\"provider\":\"Mistral\",\"timestamp\":"
        "\"2026-01-02T03:04:05Z\"},\"kind\":\"egress\"}";
    const auto read = Entry::fromJsonLine(egress);
    ASSERT_TRUE(read.has_value()) << read.error().toStdString();
    EXPECT_FALSE(std::get<EgressRecord>(read->record).model.has_value());

    QByteArray version7 = egress;
    version7.replace("\"kind\":\"egress\"", "\"kind\":\"egress\",\"schemaVersion\":7");
    EXPECT_EQ(Entry::fromJsonLine(version7), read);

    struct Bad { const char* line; const char* error; };
    const Bad bad[] = {
        {"{\"kind\":\"memo\",\"memo\":{}}", "Unknown trust-ledger entry kind: memo"},
        {"{\"kind\":\"answer\",\"egress\":{}}", nullptr},
        {"{\"egress\":{\"approval\":\"x\"},\"kind\":\"egress\"}", nullptr},
        {"{\"kind\":\"egress\",\"egress\":{\"approval\":\"x\",\"characterCount\":1,\"feature\":\"f\",\"id\":"
         "\"0b5e5c1a-1111-4222-8333-944455556666\",\"provider\":\"p\",\"timestamp\":\"2026-01-02T03:04:05.250Z\"}}",
         nullptr},
        {"{\"egress\":", nullptr},
    };
    for (const Bad& b : bad) {
        const auto result = Entry::fromJsonLine(QByteArray(b.line));
        ASSERT_FALSE(result.has_value()) << b.line;
        if (b.error) {
            EXPECT_EQ(result.error(), QString::fromLatin1(b.error));
        }
    }
}

TEST(TrustLedger, FingerprintsAndCountsCharacters)
{
    EXPECT_EQ(sha256Hex(QString()), QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
    EXPECT_NE(sha256Hex(QStringLiteral("\u00E9")), sha256Hex(QStringLiteral("e\u0301")));
    EXPECT_EQ(characterCount(QStringLiteral("e\u0301\U0001F1E9\U0001F1EA")), 2);
    EXPECT_EQ(editPlanDetail(3, 2, 1), QStringLiteral("3 hunk(s) approved · 2 file(s) written · 1 skipped"));
}

TEST(TrustLedgerStore, FilesEntriesByUtcMonthInAppendOrder)
{
    QTemporaryDir tmp;
    const QString dir = tmp.filePath(QStringLiteral("a/b/receipts"));
    const TrustLedgerStore store(dir);
    EXPECT_TRUE(store.entries().isEmpty());
    EXPECT_FALSE(QDir(dir).exists());

    // 23:30 on 31 January at UTC-2 is already February in UTC.
    const QDateTime lateEvening = QDateTime::fromString(QStringLiteral("2026-01-31T23:30:00-02:00"), Qt::ISODate);
    const Entry february = Entry::egress(EgressRecord{QUuid::createUuid(), lateEvening.toUTC(), QStringLiteral("GitHub"),
                                                      std::nullopt, QStringLiteral("Refresh GitHub sign-in"), 0,
                                                      QStringLiteral("User enabled GitHub backup")});
    const Entry later = Entry::egress(egressAt("2026-02-10T00:00:00Z"));
    const Entry earlier = Entry::egress(egressAt("2026-02-05T00:00:00Z"));
    const Entry january = Entry::egress(egressAt("2026-01-03T00:00:00Z"));
    for (const Entry& e : {february, later, earlier, january})
        ASSERT_TRUE(store.append(e).has_value());

    EXPECT_TRUE(store.fileURL(lateEvening).endsWith(QStringLiteral("/2026-02.jsonl")));
    const QByteArray feb = fileBytes(dir + QStringLiteral("/2026-02.jsonl"));
    EXPECT_EQ(feb.count('\n'), 3);
    EXPECT_TRUE(feb.endsWith('\n'));
    EXPECT_EQ(store.entries(), (QList<Entry>{january, february, later, earlier}));
}

TEST(TrustLedgerStore, SkipsDamagedLinesAndForeignFiles)
{
    QTemporaryDir tmp;
    const TrustLedgerStore store(tmp.path());
    const Entry good1 = Entry::egress(egressAt("2026-05-01T00:00:00Z", QStringLiteral("one")));
    const Entry good2 = Entry::egress(egressAt("2026-05-02T00:00:00Z", QStringLiteral("two")));
    QFile file(store.fileURL(good1.timestamp()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(good1.toJsonLine() + "\n\n{\"kind\":\"memo\",\"memo\":{}}\n" + good2.toJsonLine() + "\n");
    // A crash in the middle of an append leaves a truncated last line.
    file.write(good2.toJsonLine().left(40));
    file.close();
    for (const char* other : {"2026-04.JSONL", ".2026-03.jsonl", "notes.txt"}) {
        QFile f(tmp.filePath(QString::fromLatin1(other)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(good1.toJsonLine() + "\n");
    }
    EXPECT_EQ(store.entries(), (QList<Entry>{good1, good2}));

    // The next append still lands on a line of its own.
    const Entry good3 = Entry::egress(egressAt("2026-05-03T00:00:00Z", QStringLiteral("three")));
    ASSERT_TRUE(store.append(good3).has_value());
    EXPECT_EQ(store.entries(), (QList<Entry>{good1, good2, good3}));
}

TEST(TrustLedgerStore, ConcurrentAppendsKeepEveryLineWhole)
{
    QTemporaryDir tmp;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            const TrustLedgerStore store(tmp.path());
            for (int i = 0; i < 50; ++i)
                (void)store.append(Entry::egress(egressAt("2026-06-01T00:00:00Z", QString(200, QChar(u'a' + t)))));
        });
    }
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(TrustLedgerStore(tmp.path()).entries().size(), 400);
}
