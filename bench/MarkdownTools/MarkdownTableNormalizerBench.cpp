#include "MarkdownTools/MarkdownTableNormalizer.h"

#include <QString>

#include <benchmark/benchmark.h>

using namespace cindral;

namespace {

// About 1 MB of notes text: untidy tables between prose, lists and code.
QString tableHeavyNote()
{
    QString note;
    for (int n = 0; note.size() < (1 << 20); ++n) {
        note += QStringLiteral("## Part %1\n\nSome prose | with a pipe.\n\n"
                               "| Item | Qty | Price |\n|---|--:|:-:|\n| Widget %1 | 3 | $4.00 |\n| Gadget | 12 | $1.25 | extra |\n\n"
                               "- item\n  a|b\n  -|-\n  c|d\n\n```\nx|y\n-|-\n```\n\n")
                    .arg(n);
    }
    return note;
}

void BM_NormalizeTablesOneMegabyte(benchmark::State& state)
{
    const QString note = tableHeavyNote();
    for (auto _ : state)
        benchmark::DoNotOptimize(MarkdownTableNormalizer::normalize(note));
    state.SetBytesProcessed(int64_t(state.iterations()) * note.size() * 2);
}
BENCHMARK(BM_NormalizeTablesOneMegabyte)->Unit(benchmark::kMillisecond);

} // namespace
