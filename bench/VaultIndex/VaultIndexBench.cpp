// Vault index timings on a generated vault of 20,000 notes with frontmatter,
// links, tags, tasks and varied sizes, written to a temporary folder.

#include "VaultIndex/VaultFolderIndexer.h"
#include "VaultIndex/VaultIndexStore.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <thread>
#include <vector>

using namespace cindral;

namespace {

constexpr int kNoteCount = 20'000;

const char* const kWords[] = {
    "project", "plan", "meeting", "design", "review", "budget", "customer", "research", "draft", "idea",
    "question", "decision", "release", "team", "garden", "recipe", "travel", "reading", "notes", "weekly",
    "the", "and", "of", "to", "in", "for", "with", "on", "we", "should", "could", "maybe", "next", "after",
    "before", "because", "quickly", "carefully", "data", "model", "index", "search", "vault", "writing",
};
const char* const kTags[] = {"work", "personal", "project/alpha", "project/beta", "idea", "reading", "todo",
                             "meeting", "research", "health", "finance", "travel"};

QString noteName(int i)
{
    return QStringLiteral("Note %1").arg(i, 5, 10, QLatin1Char('0'));
}

QString notePath(int i)
{
    return QStringLiteral("area-%1/topic-%2/%3.md").arg(i % 20).arg(i % 7).arg(noteName(i));
}

QString generateNote(int i, std::mt19937& rng)
{
    std::uniform_int_distribution<int> word(0, int(std::size(kWords)) - 1);
    std::uniform_int_distribution<int> tag(0, int(std::size(kTags)) - 1);
    std::uniform_int_distribution<int> other(0, kNoteCount - 1);
    // Most notes are short; a few are long (log-normal-ish paragraph counts).
    std::lognormal_distribution<double> paragraphs(1.6, 0.8);
    QString text;
    if (i % 3 != 0) {
        text += QStringLiteral("---\ntitle: %1 %2\ntags: [%3, %4]\n").arg(kWords[word(rng)], noteName(i), kTags[tag(rng)],
                                                                             kTags[tag(rng)]);
        if (i % 5 == 0)
            text += QStringLiteral("aliases:\n  - N%1\n").arg(i);
        text += QStringLiteral("created: 2024-%1-%2\npriority: %3\nstatus: %4\n---\n")
                    .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                    .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                    .arg(i % 5)
                    .arg(i % 2 ? "open" : "done");
    }
    text += QStringLiteral("# %1\n\n").arg(noteName(i));
    const int count = std::clamp(int(paragraphs(rng)), 1, 60);
    for (int p = 0; p < count; ++p) {
        const int kind = int(rng() % 10);
        if (kind < 2) {
            text += QStringLiteral("- [%1] %2 %3 📅 2025-%4-10\n")
                        .arg(rng() % 3 == 0 ? "x" : " ", kWords[word(rng)], kWords[word(rng)])
                        .arg(1 + int(rng() % 12), 2, 10, QLatin1Char('0'));
            continue;
        }
        if (kind == 2) {
            text += QStringLiteral("## %1 %2\n\n").arg(kWords[word(rng)], kWords[word(rng)]);
            continue;
        }
        const int sentenceWords = 20 + int(rng() % 80);
        for (int w = 0; w < sentenceWords; ++w) {
            text += QString::fromLatin1(kWords[word(rng)]);
            text += w % 13 == 12 ? QStringLiteral(". ") : QStringLiteral(" ");
        }
        if (rng() % 2)
            text += QStringLiteral("See [[%1]]. ").arg(noteName(other(rng)));
        if (rng() % 4 == 0)
            text += QStringLiteral("[[%1|that note]] ").arg(notePath(other(rng)).chopped(3));
        if (rng() % 3 == 0)
            text += QStringLiteral("#%1").arg(kTags[tag(rng)]);
        text += QStringLiteral("\n\n");
    }
    return text;
}

struct GeneratedVault {
    QTemporaryDir dir;
    QString root;
    std::uint64_t bytes = 0;

    GeneratedVault()
    {
        root = dir.path() + QStringLiteral("/vault");
        std::mt19937 rng(20'000);
        for (int i = 0; i < kNoteCount; ++i) {
            const QString path = root + QLatin1Char('/') + notePath(i);
            QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
            QFile file(path);
            if (file.open(QIODevice::WriteOnly)) {
                const QByteArray data = generateNote(i, rng).toUtf8();
                bytes += std::uint64_t(data.size());
                file.write(data);
            }
        }
    }
};

GeneratedVault& vault()
{
    static GeneratedVault generated;
    return generated;
}

// One store built over the whole vault, shared by the query benchmarks.
VaultIndexStore& builtStore()
{
    static QTemporaryDir dir;
    static std::unique_ptr<VaultIndexStore> store = [] {
        auto opened = VaultIndexStore::open(dir.path() + QStringLiteral("/index.sqlite"), vault().root);
        auto s = std::move(*opened);
        VaultFolderIndexer::reconcile(*s, vault().root);
        return s;
    }();
    return *store;
}

void BM_FullIndexBuild(benchmark::State& state)
{
    GeneratedVault& v = vault();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        auto store = std::move(*VaultIndexStore::open(dir.path() + QStringLiteral("/index.sqlite"), v.root));
        state.ResumeTiming();
        const auto outcome = VaultFolderIndexer::reconcile(*store, v.root);
        benchmark::DoNotOptimize(outcome);
        if (!outcome || outcome->indexedCount != kNoteCount)
            state.SkipWithError("build did not index every note");
    }
    state.counters["notes"] = kNoteCount;
    state.counters["MiB"] = double(v.bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_FullIndexBuild)->Unit(benchmark::kMillisecond)->Iterations(1);

// The two stages of a build measured apart: deriving the rows of a note
// (run in parallel in a build) and writing prepared rows (one writer).
const QList<QString>& generatedTexts()
{
    static const QList<QString> texts = [] {
        QList<QString> list;
        std::mt19937 rng(20'000);
        for (int i = 0; i < kNoteCount; ++i)
            list.append(generateNote(i, rng));
        return list;
    }();
    return texts;
}

void BM_PrepareNotes(benchmark::State& state)
{
    const QList<QString>& texts = generatedTexts();
    constexpr int count = 2'000;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            benchmark::DoNotOptimize(VaultIndexStore::prepareNote(notePath(i), noteName(i), 1.0, texts[i].size(),
                                                                  texts[i], VaultIndexEntryKind::note,
                                                                  VaultIndexContentStatus::indexed));
        }
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * count);
}
BENCHMARK(BM_PrepareNotes)->Unit(benchmark::kMillisecond);

// The first `count` generated notes, prepared once (in parallel).
const std::vector<VaultIndexStore::PreparedNote>& preparedNotes(std::size_t count)
{
    static std::vector<VaultIndexStore::PreparedNote> notes;
    if (notes.size() >= count)
        return notes;
    const QList<QString>& texts = generatedTexts();
    const std::size_t start = notes.size();
    notes.resize(count);
    std::vector<std::thread> threads;
    constexpr std::size_t workers = 8;
    for (std::size_t w = 0; w < workers; ++w) {
        threads.emplace_back([&texts, start, count, w] {
            for (std::size_t i = start + w; i < count; i += workers) {
                const int n = int(i);
                notes[i] = VaultIndexStore::prepareNote(notePath(n), noteName(n), 1.0 + n, texts[n].size(), texts[n],
                                                        VaultIndexEntryKind::note, VaultIndexContentStatus::indexed);
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    return notes;
}

void BM_WritePreparedNotes(benchmark::State& state)
{
    const auto count = std::size_t(state.range(0));
    const auto& prepared = preparedNotes(count);
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        auto store = std::move(*VaultIndexStore::open(dir.path() + QStringLiteral("/index.sqlite"), dir.path()));
        state.ResumeTiming();
        store->beginBulk();
        for (std::size_t i = 0; i < count; ++i)
            store->upsertPrepared(prepared[i]);
        if (!store->endBulk())
            state.SkipWithError("commit failed");
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(count));
}
BENCHMARK(BM_WritePreparedNotes)->Arg(2000)->Arg(kNoteCount)->Unit(benchmark::kMillisecond)->Iterations(1);

// A reconcile after one note changed: the whole walk and plan, one upsert.
void BM_IncrementalReconcileOneNote(benchmark::State& state)
{
    VaultIndexStore& store = builtStore();
    const QString path = vault().root + QLatin1Char('/') + notePath(42);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile file(path);
        if (file.open(QIODevice::Append))
            file.write(QByteArray("\nEdited ") + QByteArray::number(++round) + " #edited [[Note 00007]]\n");
        file.close();
        state.ResumeTiming();
        const auto outcome = VaultFolderIndexer::reconcile(store, vault().root);
        if (!outcome || outcome->indexedCount != 1)
            state.SkipWithError("expected exactly one changed note");
    }
}
BENCHMARK(BM_IncrementalReconcileOneNote)->Unit(benchmark::kMillisecond);

// The store's part of an incremental update: one note in its own transaction.
void BM_UpsertOneNote(benchmark::State& state)
{
    VaultIndexStore& store = builtStore();
    std::mt19937 rng(7);
    const QString text = generateNote(4242, rng);
    double mtime = 1.0;
    for (auto _ : state) {
        store.beginBulk();
        const bool ok = store.upsertNote(notePath(4242), noteName(4242), mtime += 1, text.size(), text,
                                         VaultIndexEntryKind::note, VaultIndexContentStatus::indexed);
        store.endBulk();
        if (!ok)
            state.SkipWithError("upsert failed");
    }
}
BENCHMARK(BM_UpsertOneNote)->Unit(benchmark::kMicrosecond);

void BM_FullTextQuery(benchmark::State& state)
{
    VaultIndexStore& store = builtStore();
    const QStringList queries[] = {{"budget", "customer"}, {"garden"}, {"carefully", "research", "plan"}};
    std::size_t hits = 0;
    for (auto _ : state) {
        for (const QStringList& tokens : queries)
            hits += std::size_t(store.searchCandidates(tokens, 200, 0).size());
    }
    state.counters["hits/iter"] = double(hits) / double(state.iterations());
    state.SetLabel("3 queries, limit 200");
}
BENCHMARK(BM_FullTextQuery)->Unit(benchmark::kMillisecond);

void BM_ShortTokenQuery(benchmark::State& state)
{
    VaultIndexStore& store = builtStore();
    for (auto _ : state)
        benchmark::DoNotOptimize(store.searchCandidates({"zq"}, 50, 0));
}
BENCHMARK(BM_ShortTokenQuery)->Unit(benchmark::kMillisecond);

void BM_BacklinksQuery(benchmark::State& state)
{
    VaultIndexStore& store = builtStore();
    std::size_t found = 0;
    int i = 0;
    for (auto _ : state) {
        const int target = (i++ * 7919) % kNoteCount;
        found += std::size_t(store.backlinks(noteName(target), {QStringLiteral("N%1").arg(target)}).size());
    }
    state.counters["links/iter"] = double(found) / double(state.iterations());
}
BENCHMARK(BM_BacklinksQuery)->Unit(benchmark::kMicrosecond);

} // namespace
