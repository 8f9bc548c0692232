#include "Intelligence/TextIntelligence.h"
#include "MarkdownTools/MarkdownLint.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

using namespace cindral;

namespace {

// One section of a typical note: headings, prose with links of every kind,
// a list, a fenced block and a table.
QString section(int n)
{
    return QStringLiteral(
               "## Section %1\n"
               "\n"
               "Plain prose about topic %1 with **bold**, *italic* and `code`. See [[Note %2]] and "
               "[[folder/Note %3#Heading|alias]] and [the docs](https://example.com/%1).\n"
               "A bare link https://example.org/page/%1 and an image ![diagram %1](img/%1.png) and ![](empty.png).\n"
               "\n"
               "- item one with [[Missing %1]]\n"
               "- item two with <https://example.net/%1>\n"
               "  - nested [](nowhere)\n"
               "\n"
               "```swift\n"
               "let url = \"https://example.com/%1\" // [[Not a link]]\n"
               "```\n"
               "\n"
               "| a | b |\n"
               "| --- | --- |\n"
               "| [[Note %2]] | value %1 |\n"
               "\n"
               "#### Deep %1\n"
               "\n")
        .arg(n)
        .arg(n % 500)
        .arg((n * 7) % 500);
}

QString noteOfSize(qsizetype minimumLength, int seed)
{
    QString note = QStringLiteral("---\ntitle: Note %1\ntags: [a, b]\n---\n# Note %1\n\n").arg(seed);
    for (int n = seed; note.size() < minimumLength; ++n)
        note += section(n);
    return note;
}

QSet<QString> knownKeys()
{
    QSet<QString> keys;
    for (int i = 0; i < 500; ++i)
        keys.insert(TextIntelligence::conceptKey(QStringLiteral("Note %1").arg(i)));
    return keys;
}

void BM_LintOneMegabyteNote(benchmark::State& state)
{
    const QString note = noteOfSize(1 << 20, 0);
    const QSet<QString> keys = knownKeys();
    qsizetype issues = 0;
    for (auto _ : state) {
        const QList<MarkdownLint::Issue> result = MarkdownLint::lint(note, keys);
        issues = result.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["issues"] = double(issues);
    state.SetBytesProcessed(int64_t(state.iterations()) * note.size() * 2);
}
BENCHMARK(BM_LintOneMegabyteNote)->Unit(benchmark::kMillisecond);

void BM_LintTenThousandNotes(benchmark::State& state)
{
    QStringList notes;
    for (int i = 0; i < 10000; ++i)
        notes.append(noteOfSize(1500 + (i % 7) * 400, i));
    const QSet<QString> keys = knownKeys();
    qsizetype totalSize = 0;
    for (const QString& note : notes)
        totalSize += note.size();
    for (auto _ : state) {
        qsizetype issues = 0;
        for (const QString& note : notes)
            issues += MarkdownLint::lint(note, keys).size();
        benchmark::DoNotOptimize(issues);
    }
    state.counters["notes"] = double(notes.size());
    state.SetBytesProcessed(int64_t(state.iterations()) * totalSize * 2);
}
BENCHMARK(BM_LintTenThousandNotes)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
