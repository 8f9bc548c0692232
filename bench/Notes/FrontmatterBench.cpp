#include "Notes/FrontmatterParser.h"
#include "Notes/FrontmatterVocabulary.h"
#include "Notes/NoteDisplayTitle.h"

#include <QStringList>

#include <benchmark/benchmark.h>

using namespace cindral;

namespace {

QString frontmatter(int seed)
{
    return QStringLiteral("---\n"
                          "title: \"Meeting %1: planning\"\n"
                          "aliases: [Plan %1, 'Kick-off %1']\n"
                          "created: 2024-05-%2T09:30\n"
                          "status: %3\n"
                          "priority: %4\n"
                          "done: %5\n"
                          "tags:\n"
                          "  - project/alpha\n"
                          "  - \"#team %6\"\n"
                          "# reviewers follow\n"
                          "reviewers: [ana, 'bo', \"cy, jr\"]\n"
                          "rating: 4.5\n"
                          "---\n")
        .arg(seed)
        .arg(seed % 28 + 1, 2, 10, QLatin1Char('0'))
        .arg(seed % 3 ? QStringLiteral("open") : QStringLiteral("done"))
        .arg(seed % 5)
        .arg(seed % 2 ? QStringLiteral("yes") : QStringLiteral("no"))
        .arg(seed % 17);
}

QString body(qsizetype targetSize, int seed)
{
    QString text;
    text.reserve(targetSize + 128);
    int line = 0;
    while (text.size() < targetSize) {
        text += QStringLiteral("Paragraph %1 of note %2 with some *emphasis*, a [[Link %1]] and #tag%3.\n")
                    .arg(line)
                    .arg(seed)
                    .arg(line % 11);
        if (++line % 12 == 0)
            text += QStringLiteral("\n## Section %1\n\n").arg(line / 12);
    }
    return text;
}

QString oneMegabyteNote()
{
    static const QString note = frontmatter(7) + body(1 << 20, 7);
    return note;
}

const QStringList& tenThousandNotes()
{
    static const QStringList notes = [] {
        QStringList list;
        list.reserve(10000);
        for (int i = 0; i < 10000; ++i)
            list.append(frontmatter(i) + body(2048 + (i % 7) * 512, i));
        return list;
    }();
    return notes;
}

void BM_PropertiesOneMegabyteNote(benchmark::State& state)
{
    const QString note = oneMegabyteNote();
    for (auto _ : state)
        benchmark::DoNotOptimize(FrontmatterParser::properties(note));
}
BENCHMARK(BM_PropertiesOneMegabyteNote);

void BM_MetadataOneMegabyteNote(benchmark::State& state)
{
    const QString note = oneMegabyteNote();
    for (auto _ : state) {
        benchmark::DoNotOptimize(FrontmatterParser::tags(note));
        benchmark::DoNotOptimize(FrontmatterParser::aliases(note));
        benchmark::DoNotOptimize(NoteDisplayTitle::frontmatterTitle(note));
        benchmark::DoNotOptimize(FrontmatterParser::strippingFrontmatter(note));
    }
}
BENCHMARK(BM_MetadataOneMegabyteNote);

// A megabyte of property lines and no closing line: the reader stops at its limit.
void BM_PropertiesOneMegabyteUnclosedBlock(benchmark::State& state)
{
    QString note = QStringLiteral("---\n");
    for (int i = 0; note.size() < (1 << 20); ++i)
        note += QStringLiteral("key%1: value %1\n").arg(i);
    for (auto _ : state)
        benchmark::DoNotOptimize(FrontmatterParser::properties(note));
}
BENCHMARK(BM_PropertiesOneMegabyteUnclosedBlock);

void BM_SettingPropertyOneMegabyteNote(benchmark::State& state)
{
    const QString note = oneMegabyteNote();
    for (auto _ : state)
        benchmark::DoNotOptimize(FrontmatterParser::settingProperty(note, QStringLiteral("status"), QStringLiteral("archived")));
}
BENCHMARK(BM_SettingPropertyOneMegabyteNote);

void BM_PropertiesTenThousandNotes(benchmark::State& state)
{
    const QStringList& notes = tenThousandNotes();
    for (auto _ : state) {
        qsizetype total = 0;
        for (const QString& note : notes)
            total += FrontmatterParser::properties(note).size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * notes.size());
}
BENCHMARK(BM_PropertiesTenThousandNotes)->Unit(benchmark::kMillisecond);

// What the index reads of each note: tags, aliases, properties and the title.
void BM_IndexMetadataTenThousandNotes(benchmark::State& state)
{
    const QStringList& notes = tenThousandNotes();
    for (auto _ : state) {
        qsizetype total = 0;
        for (const QString& note : notes) {
            total += FrontmatterParser::tags(note).size();
            total += FrontmatterParser::aliases(note).size();
            total += FrontmatterParser::properties(note).size();
            total += NoteDisplayTitle::resolvedNoteTitle(note, QStringLiteral("Untitled")).size();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * notes.size());
}
BENCHMARK(BM_IndexMetadataTenThousandNotes)->Unit(benchmark::kMillisecond);

// The same metadata from one read of each block.
void BM_IndexMetadataOneParseTenThousandNotes(benchmark::State& state)
{
    const QStringList& notes = tenThousandNotes();
    for (auto _ : state) {
        qsizetype total = 0;
        for (const QString& note : notes) {
            const QList<FrontmatterProperty> properties = FrontmatterParser::properties(note);
            total += FrontmatterParser::tags(properties).size();
            total += FrontmatterParser::aliases(properties).size();
            total += properties.size();
            total += NoteDisplayTitle::frontmatterTitle(properties).value_or(QString()).size();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * notes.size());
}
BENCHMARK(BM_IndexMetadataOneParseTenThousandNotes)->Unit(benchmark::kMillisecond);

void BM_VocabularyTenThousandNotes(benchmark::State& state)
{
    const QStringList& notes = tenThousandNotes();
    for (auto _ : state)
        benchmark::DoNotOptimize(FrontmatterVocabulary::build(notes));
    state.SetItemsProcessed(state.iterations() * notes.size());
}
BENCHMARK(BM_VocabularyTenThousandNotes)->Unit(benchmark::kMillisecond);

} // namespace
