#include "Markdown/MarkdownNesting.h"
#include "Markdown/MarkdownWritingStatistics.h"

#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <random>

using namespace cindral;

namespace {

// A note of roughly `targetSize` UTF-16 units in the mix of syntax real notes
// have: frontmatter, headings, prose with links, wiki links, emphasis, inline
// code and mathematics, lists, tasks, tables, code blocks, quotes and some CJK.
QString generatedNote(qsizetype targetSize, unsigned seed)
{
    static const QStringList words = {
        QStringLiteral("meeting"), QStringLiteral("project"), QStringLiteral("notes"), QStringLiteral("idea"),
        QStringLiteral("research"), QStringLiteral("draft"), QStringLiteral("state-of-the-art"), QStringLiteral("don't"),
        QStringLiteral("café"), QStringLiteral("analysis"), QStringLiteral("the"), QStringLiteral("and"),
        QStringLiteral("of"), QStringLiteral("snake_case"), QStringLiteral("3.14"), QStringLiteral("review"),
    };
    std::mt19937 random(seed);
    auto word = [&] { return words[random() % words.size()]; };
    auto sentence = [&](int count) {
        QString s;
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                s += QLatin1Char(' ');
            switch (random() % 24) {
            case 0: s += QStringLiteral("[[") + word() + QLatin1Char(' ') + word() + QStringLiteral("]]"); break;
            case 1: s += QStringLiteral("[[") + word() + QStringLiteral("|") + word() + QStringLiteral("]]"); break;
            case 2: s += QStringLiteral("**") + word() + QStringLiteral("**"); break;
            case 3: s += QLatin1Char('`') + word() + QLatin1Char('`'); break;
            case 4: s += QStringLiteral("[") + word() + QStringLiteral("](https://example.com/") + word() + QLatin1Char(')'); break;
            case 5: s += QStringLiteral("$x^2 + y$"); break;
            case 6: s += QStringLiteral("==") + word() + QStringLiteral("=="); break;
            case 7: s += QStringLiteral("[^") + QString::number(i) + QLatin1Char(']'); break;
            case 8: s += QStringLiteral("日本語の文"); break;
            default: s += word(); break;
            }
        }
        return s + QStringLiteral(".");
    };

    QString note = QStringLiteral("---\ntitle: Generated\ntags: [bench]\n---\n\n");
    while (note.size() < targetSize) {
        switch (random() % 10) {
        case 0: note += QStringLiteral("## ") + word() + QLatin1Char(' ') + word() + QStringLiteral("\n\n"); break;
        case 1:
            for (int i = 0; i < 4; ++i)
                note += QStringLiteral("- ") + (i % 2 ? QStringLiteral("[ ] ") : QString()) + sentence(6) + QLatin1Char('\n');
            note += QLatin1Char('\n');
            break;
        case 2:
            note += QStringLiteral("```swift\nlet value = compute(") + word() + QStringLiteral(")\nprint(value)\n```\n\n");
            break;
        case 3: note += QStringLiteral("> ") + sentence(10) + QStringLiteral("\n\n"); break;
        case 4:
            note += QStringLiteral("| a | b |\n|---|---|\n| ") + word() + QStringLiteral(" | ") + word() + QStringLiteral(" |\n\n");
            break;
        default: note += sentence(40) + QStringLiteral("\n\n"); break;
        }
    }
    return note;
}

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
