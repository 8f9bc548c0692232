#include "Research/CitationKeyScanner.h"
#include "Research/CitationScanState.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace cindral;

namespace {

QSet<QString> keys(std::initializer_list<const char*> names)
{
    QSet<QString> out;
    for (const char* name : names)
        out.insert(QString::fromUtf8(name));
    return out;
}

QStringList list(std::initializer_list<const char*> names)
{
    QStringList out;
    for (const char* name : names)
        out.append(QString::fromUtf8(name));
    return out;
}

} // namespace

TEST(CitationKeyScannerTest, FindsEachCitedKey)
{
    const struct {
        const char* text;
        QSet<QString> known;
        QStringList expected;
    } cases[] = {
        {"No citations here.", {}, {}},
        {"As @smith2020 shows [@doe:2019, p. 3; -@roe].", {}, list({"smith2020", "doe:2019", "roe"})},
        {"Repeated @a and @a.", {}, list({"a", "a"})},
        {"Write to jane@example.com or x-@key or .@key", {}, {}},
        {"Shown by @smith2020.", {}, list({"smith2020"})},
        {"Shown by @smith2020.", keys({"smith2020."}), list({"smith2020."})},
        {"See @doi:10.1000/xyz/ and @a.b.c:", {}, list({"doi:10.1000/xyz", "a.b.c"})},
        {"See @a.b.c:", keys({"a.b.c"}), list({"a.b.c"})},
        {"@start at the beginning\n(@paren) and *@emph*", {}, list({"start", "paren", "emph"})},
        {"@_underscore @ alone @", {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CitationKeyScanner::scanCitationKeys(QString::fromUtf8(c.text), c.known), c.expected) << c.text;
    }
}

TEST(CitationKeyScannerTest, ScansFromSeveralThreadsAtOnce)
{
    QString text;
    QStringList expected;
    for (int i = 0; i < 2'000; ++i) {
        text += QStringLiteral("Para %1 cites [@key%1; -@other%1] and mail a%1@b.org.\n").arg(i);
        expected << QStringLiteral("key%1").arg(i) << QStringLiteral("other%1").arg(i);
    }
    std::vector<QStringList> results(4);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < results.size(); ++t)
        threads.emplace_back([&, t] { results[t] = CitationKeyScanner::scanCitationKeys(text, {}); });
    for (std::thread& thread : threads)
        thread.join();
    for (const QStringList& result : results)
        EXPECT_EQ(result, expected);
}

TEST(CitationKeyScannerTest, CountsUtf8BytesAndPicksTheThread)
{
    EXPECT_EQ(CitationKeyScanner::utf8ByteCount(QString()), 0);
    EXPECT_EQ(CitationKeyScanner::utf8ByteCount(QString::fromUtf8("aé€😀")), 1 + 2 + 3 + 4);
    EXPECT_EQ(CitationKeyScanner::utf8ByteCount(QString(QChar(0xD800))), 3);

    const qsizetype limit = CitationKeyScanner::mainThreadByteLimit;
    EXPECT_FALSE(CitationKeyScanner::scansInBackground(QString(limit, QLatin1Char('a'))));
    EXPECT_TRUE(CitationKeyScanner::scansInBackground(QString(limit + 1, QLatin1Char('a'))));
    // 100,000 "é" are 200,000 bytes; 128,001 are just over the limit.
    EXPECT_FALSE(CitationKeyScanner::scansInBackground(QString(100'000, QChar(0xE9))));
    EXPECT_TRUE(CitationKeyScanner::scansInBackground(QString(128'001, QChar(0xE9))));
}

TEST(CitationScanStateTest, ShortTextIsScannedOnceThenCached)
{
    CitationScanState state;
    const QString text = QStringLiteral("See @a and @b.");
    const CitationScanRequest request{QString(), 1, keys({"a"})};

    auto first = state.occurrences(request, text);
    EXPECT_EQ(first.outcome, CitationScanState::Outcome::Scanned);
    EXPECT_EQ(first.occurrences, list({"a", "b"}));
    auto second = state.occurrences(request, text);
    EXPECT_EQ(second.outcome, CitationScanState::Outcome::Cached);
    EXPECT_EQ(second.occurrences, first.occurrences);
    EXPECT_EQ(state.scanCount(), 1);
    EXPECT_TRUE(state.isCurrent(QString(), 1));

    // New known keys miss the cache even for the same text.
    const CitationScanRequest moreKeys{QString(), 1, keys({"a", "b"})};
    EXPECT_EQ(state.occurrences(moreKeys, text).outcome, CitationScanState::Outcome::Scanned);
    EXPECT_EQ(state.scanCount(), 2);
}

TEST(CitationScanStateTest, LongTextScansInTheBackgroundAndPublishesOnce)
{
    CitationScanState state;
    const QString text = QString(300'000, QLatin1Char('x')) + QStringLiteral(" @late");
    const CitationScanRequest request{QStringLiteral("/v/n.md"), 7, {}};

    auto first = state.occurrences(request, text);
    EXPECT_EQ(first.outcome, CitationScanState::Outcome::BackgroundStarted);
    EXPECT_TRUE(first.occurrences.isEmpty());
    auto again = state.occurrences(request, text);
    EXPECT_EQ(again.outcome, CitationScanState::Outcome::BackgroundRunning);
    EXPECT_EQ(state.scanCount(), 1);
    EXPECT_FALSE(state.isCurrent(request.documentKey, 7));

    const QStringList found = CitationKeyScanner::scanCitationKeys(text, request.knownKeys);
    EXPECT_TRUE(state.publish(request, found, request.documentKey, 7));
    EXPECT_EQ(state.revision(), 1);
    EXPECT_FALSE(state.inFlight().has_value());
    auto cached = state.occurrences(request, text);
    EXPECT_EQ(cached.outcome, CitationScanState::Outcome::Cached);
    EXPECT_EQ(cached.occurrences, list({"late"}));
    EXPECT_EQ(state.publishCount(), 1);
    EXPECT_EQ(state.dropCount(), 0);
}

TEST(CitationScanStateTest, ResultOfAnOutdatedTextIsDropped)
{
    CitationScanState state;
    const QString text(300'000, QLatin1Char('x'));
    const CitationScanRequest old{QStringLiteral("/v/n.md"), 1, {}};
    const CitationScanRequest typed{QStringLiteral("/v/n.md"), 2, {}};

    ASSERT_EQ(state.occurrences(old, text).outcome, CitationScanState::Outcome::BackgroundStarted);
    // Typing moved the revision on: a second scan starts beside the first.
    ASSERT_EQ(state.occurrences(typed, text).outcome, CitationScanState::Outcome::BackgroundStarted);

    EXPECT_FALSE(state.publish(old, list({"stale"}), typed.documentKey, 2));
    EXPECT_EQ(state.dropCount(), 1);
    EXPECT_FALSE(state.cache().has_value());
    EXPECT_EQ(state.inFlight(), typed); // the newer scan is still the one running

    EXPECT_TRUE(state.publish(typed, list({"fresh"}), typed.documentKey, 2));
    EXPECT_EQ(state.cache()->occurrences, list({"fresh"}));
    EXPECT_EQ(state.revision(), 1);
    EXPECT_EQ(state.publishCount(), 2);

    // Another note selected meanwhile: dropped, cache kept.
    EXPECT_FALSE(state.publish(typed, list({"other"}), QStringLiteral("/v/other.md"), 2));
    EXPECT_EQ(state.cache()->occurrences, list({"fresh"}));
}
