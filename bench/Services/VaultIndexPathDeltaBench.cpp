// One note of a 20,000-note vault changed by another program: how long the
// path delta takes to bring the vault's index up to date.
#include "Services/VaultIndexReconciler.h"

#include "VaultIndex/VaultIndexStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int noteCount = 20'000;
constexpr int notesPerFolder = 100;

QByteArray noteText(int index, int revision)
{
    QByteArray text = "# Note " + QByteArray::number(index) + "\n\nRevision " + QByteArray::number(revision)
        + " with a [[Link " + QByteArray::number(index + 1) + "]] and #tag" + QByteArray::number(index % 50) + ".\n";
    for (int line = 0; line < 20; ++line)
        text += "- [ ] A task line of ordinary length for note " + QByteArray::number(index) + "\n";
    return text;
}

struct Fixture {
    QTemporaryDir vaultFolder;
    QTemporaryDir indexFolder;
    TarvelVault vault;
    std::unique_ptr<cindral::VaultIndexStore> store;

    Fixture()
    {
        vault = TarvelVault::make(vaultFolder.path());
        for (int i = 0; i < noteCount; ++i) {
            const QString folder = vaultFolder.path() + QStringLiteral("/Folder %1").arg(i / notesPerFolder);
            if (i % notesPerFolder == 0)
                QDir().mkpath(folder);
            QFile file(folder + QStringLiteral("/Note %1.md").arg(i));
            file.open(QIODevice::WriteOnly);
            file.write(noteText(i, 0));
        }
        store = std::move(*cindral::VaultIndexStore::open(indexFolder.filePath(QStringLiteral("index.sqlite")), vault.id));
        VaultIndexReconciler::reconcileFullVault(*store, vault, {});
    }

    QString notePath(int index) const
    {
        return vaultFolder.path() + QStringLiteral("/Folder %1/Note %2.md").arg(index / notesPerFolder).arg(index);
    }
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

void BM_PathDeltaOneChangedNote(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.store || !f.store->isReady()) {
        state.SkipWithError("the vault could not be indexed");
        return;
    }
    int revision = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = f.notePath(12'345);
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(noteText(12'345, ++revision));
        file.close();
        state.ResumeTiming();
        const auto outcome = VaultIndexReconciler::applyPathDelta(*f.store, f.vault, {path});
        benchmark::DoNotOptimize(outcome);
    }
    state.counters["notes"] = static_cast<double>(f.store->noteCount());
}
BENCHMARK(BM_PathDeltaOneChangedNote)->Unit(benchmark::kMillisecond);

// The same for a burst: 500 changed notes of the vault in one delta.
void BM_PathDeltaBurstOf500(benchmark::State& state)
{
    Fixture& f = fixture();
    int revision = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QStringList paths;
        ++revision;
        for (int i = 0; i < 500; ++i) {
            const int index = (i * 37) % noteCount;
            QFile file(f.notePath(index));
            file.open(QIODevice::WriteOnly | QIODevice::Truncate);
            file.write(noteText(index, revision));
            paths.append(f.notePath(index));
        }
        state.ResumeTiming();
        const auto outcome = VaultIndexReconciler::applyPathDelta(*f.store, f.vault, paths);
        benchmark::DoNotOptimize(outcome);
    }
}
BENCHMARK(BM_PathDeltaBurstOf500)->Unit(benchmark::kMillisecond);

} // namespace
