#include "Intelligence/NoteSignalScanner.h"

#include <QString>
#include <QStringList>

#include "GeneratedNotes.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace cindral;

namespace {

using bench::generatedNote;

// Signals of 2,000 notes of about 2 KB each, as an index build computes them.
void BM_NoteSignalsPerNote(benchmark::State& state)
{
    QList<QString> notes;
    for (unsigned i = 0; i < 2000; ++i)
        notes.append(generatedNote(1600 + static_cast<qsizetype>(i % 5) * 200, i));
    for (auto _ : state) {
        int words = 0;
        for (const QString& note : notes)
            words += NoteSignalScanner::scan(note).words;
        benchmark::DoNotOptimize(words);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * notes.size());
}
BENCHMARK(BM_NoteSignalsPerNote)->Unit(benchmark::kMillisecond);

} // namespace
