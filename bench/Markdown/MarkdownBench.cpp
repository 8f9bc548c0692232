#include "Markdown/MarkdownNesting.h"
#include "Markdown/MarkdownWritingStatistics.h"

#include <QString>
#include <QStringList>

#include "GeneratedNotes.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace cindral;

namespace {

using bench::generatedNote;

void BM_WordCountOneNote(benchmark::State& state)
{
    const QString note = generatedNote(state.range(0), 7);
    for (auto _ : state)
        benchmark::DoNotOptimize(MarkdownWritingStatistics::wordCount(note));
    state.SetComplexityN(note.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * note.size() * 2);
}
BENCHMARK(BM_WordCountOneNote)
    ->RangeMultiplier(4)
    ->Range(16 << 10, 1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_WordCountTenThousandNotes(benchmark::State& state)
{
    QList<QString> notes;
    notes.reserve(10000);
    qsizetype total = 0;
    for (unsigned i = 0; i < 10000; ++i) {
        notes.append(generatedNote(1000 + static_cast<qsizetype>(i % 7) * 400, i));
        total += notes.last().size();
    }
    for (auto _ : state) {
        qsizetype words = 0;
        for (const QString& note : notes)
            words += MarkdownWritingStatistics::wordCount(note);
        benchmark::DoNotOptimize(words);
    }
    state.counters["notes"] = 10000;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * total * 2);
}
BENCHMARK(BM_WordCountTenThousandNotes)->Unit(benchmark::kMillisecond);

} // namespace

// The cost of moving a parse onto a larger stack, with an empty parse:
// depth 200 uses the calling thread's parked helper, depth 400 a new thread.
void BM_DeepStackHandoff(benchmark::State& state)
{
    const QString text = QString(static_cast<qsizetype>(state.range(0)) * 2, QLatin1Char('*'));
    for (auto _ : state)
        benchmark::DoNotOptimize(MarkdownNesting::withParseStack(text, [](const QString& t) { return t.size(); }));
}
BENCHMARK(BM_DeepStackHandoff)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Prose notes with wiki links and tasks but no code, HTML or Markdown links,
// as most vault notes are: the rewrite needs no parse for literal ranges.
// Argument 1 forces that parse, for comparison.
void BM_WordCountProseWithWikiLinks(benchmark::State& state)
{
    QList<QString> notes;
    for (int i = 0; i < 1000; ++i) {
        QString note = QStringLiteral("---\ntitle: Note %1\n---\n# Note %1\n\n").arg(i);
        for (int p = 0; p < 6; ++p) {
            note += QStringLiteral("We should review the plan and the budget before the meeting with the team. ").repeated(3);
            note += QStringLiteral("See [[Note %1]] and [[area/Note %2|that note]]. #project\n\n").arg(i + p).arg(i * 7 + p);
            note += QStringLiteral("- [ ] follow the decision 📅 2025-03-10\n\n");
        }
        notes.append(note);
    }
    MarkdownWritingStatistics::Testing::alwaysParseForLiteralRanges(state.range(0) == 1);
    for (auto _ : state) {
        qsizetype words = 0;
        for (const QString& note : notes)
            words += MarkdownWritingStatistics::wordCount(note);
        benchmark::DoNotOptimize(words);
    }
    MarkdownWritingStatistics::Testing::alwaysParseForLiteralRanges(false);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * notes.size());
}
BENCHMARK(BM_WordCountProseWithWikiLinks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
