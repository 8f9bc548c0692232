// The editor page in a real web view with a 1 MB note: loading it (the page's
// init up to its content-ready message), switching to another 1 MB note in the
// loaded page, and one typed character travelling from the page to the native
// text (page edit, change message, native buffer and text binding).
//
// Needs the built page bundle (target TarvelEditorBundle) and runs the web
// engine offscreen, without its sandbox and GPU.

#include "Views/Editor/CodeMirrorEditorView.h"

#include "Views/Editor/EditorBridge.h"
#include "Views/Editor/EditorBundle.h"
#include "Views/Editor/TarvelAssetSchemeHandler.h"

#include "GeneratedNotes.h"
#include "WebEngineTestApplication.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void startApplication()
{
    webEngineTestApplication("EditorBench");
}

constexpr int kTimeoutMs = 60000;

// Runs the event loop until `finish()` is called or the time runs out.
class Waiter {
public:
    void finish()
    {
        m_done = true;
        m_loop.quit();
    }
    bool wait(int timeoutMs = kTimeoutMs)
    {
        if (!m_done) {
            QTimer::singleShot(timeoutMs, &m_loop, &QEventLoop::quit);
            m_loop.exec();
        }
        return m_done;
    }

private:
    QEventLoop m_loop;
    bool m_done = false;
};

const QString& oneMegabyteNote(unsigned seed)
{
    static const QString first = bench::generatedNote(1'000'000, 1);
    static const QString second = bench::generatedNote(1'000'000, 2);
    return seed == 1 ? first : second;
}

// One editor view showing a document; callbacks report to whatever waiter is
// current.
class EditorFixture {
public:
    EditorFixture()
    {
        m_view = std::make_unique<CodeMirrorEditorView>(m_inputs);
        m_view->resize(900, 700);
        m_view->show();
        m_view->coordinator()->callbacks.onContentReady = [this](const QString& token) {
            if (m_readyWaiter && token == m_awaitedToken)
                m_readyWaiter->finish();
        };
        QObject::connect(m_view.get(), &CodeMirrorEditorView::textChanged, [this](const QString&) {
            if (m_textWaiter)
                m_textWaiter->finish();
        });
    }

    CodeMirrorEditorView& view() { return *m_view; }

    // Shows `text` as document `key` and waits for the page's content-ready
    // message for it: a page load the first time, a switch afterwards.
    bool show(const QString& key, const QString& text)
    {
        Waiter waiter;
        m_readyWaiter = &waiter;
        m_awaitedToken = key;
        m_inputs.documentKey = key;
        m_inputs.textRevision = ++m_revision;
        m_view->setText(text);
        m_view->update(m_inputs);
        const bool ready = waiter.wait();
        m_readyWaiter = nullptr;
        return ready;
    }

    // Calls a page function and waits for its answer.
    std::optional<QJsonValue> call(const QString& fn, const QJsonArray& args)
    {
        Waiter waiter;
        std::optional<QJsonValue> result;
        m_view->bridge()->call(fn, args, [&](const QJsonValue& value, const QString& error) {
            if (error.isEmpty())
                result = value;
            waiter.finish();
        });
        waiter.wait();
        return result;
    }

    // Asks the page to type at `pos` and waits until the native text has it.
    bool typeAndWait(qint64 pos, const QString& insert)
    {
        Waiter waiter;
        m_textWaiter = &waiter;
        m_view->bridge()->call(QStringLiteral("replaceRange"), {pos, pos, insert});
        const bool changed = waiter.wait();
        m_textWaiter = nullptr;
        return changed;
    }

private:
    CodeMirrorEditorInputs m_inputs;
    std::unique_ptr<CodeMirrorEditorView> m_view;
    Waiter* m_readyWaiter = nullptr;
    Waiter* m_textWaiter = nullptr;
    QString m_awaitedToken;
    qint64 m_revision = 0;
};

bool haveBundle(benchmark::State& state)
{
    startApplication();
    if (EditorBundle::bytes())
        return true;
    state.SkipWithError("the editor page bundle is not built; build the TarvelEditorBundle target");
    return false;
}

void setNoteCounters(benchmark::State& state, const QString& note)
{
    state.counters["noteBytes"] = static_cast<double>(note.toUtf8().size());
}

// A new editor: web view created, page loaded with the note, init run, up to
// the content-ready message. Also reports the page's own init time.
void BM_EditorLoadOneMegabyteNote(benchmark::State& state)
{
    if (!haveBundle(state))
        return;
    const QString& note = oneMegabyteNote(1);
    double pageInitMs = 0;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<EditorFixture>();
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        if (!editor->show(QStringLiteral("/vault/big-%1.md").arg(round++), note)) {
            state.SkipWithError("the page never reported its content ready");
            return;
        }
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        state.PauseTiming();
        const auto timing = editor->call(QStringLiteral("debugLastLoadTiming"), {});
        pageInitMs += timing ? timing->toObject().value(QStringLiteral("ms")).toDouble() : 0;
        editor.reset();
        state.ResumeTiming();
    }
    setNoteCounters(state, note);
    state.counters["pageInitMs"] = benchmark::Counter(pageInitMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EditorLoadOneMegabyteNote)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// A note switch in a loaded page: the host pushes the other note's text as a
// new document, the page takes it and reports content ready.
void BM_EditorSwitchOneMegabyteNote(benchmark::State& state)
{
    if (!haveBundle(state))
        return;
    EditorFixture editor;
    if (!editor.show(QStringLiteral("/vault/start.md"), oneMegabyteNote(1))) {
        state.SkipWithError("the page never reported its content ready");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        const unsigned which = round % 2 ? 1 : 2;
        QElapsedTimer timer;
        timer.start();
        if (!editor.show(QStringLiteral("/vault/switch-%1.md").arg(round++), oneMegabyteNote(which))) {
            state.SkipWithError("the page never reported the switched content ready");
            return;
        }
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
    setNoteCounters(state, oneMegabyteNote(2));
}
BENCHMARK(BM_EditorSwitchOneMegabyteNote)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// One character typed in the middle of a 1 MB note, from the page's edit to
// the native text binding: the host's call that makes the edit, the page's
// transaction, the change message over the channel, the revisioned buffer
// and the binding. Reports the bytes that crossed per edit and whether any
// whole document was posted (it must not be).
// The argument says where: 0 in the middle, 1 at the end with the view
// scrolled there (the whole note parsed by then), 2 in the middle of the note
// with Windows line breaks (after its first edit, which goes whole).
void BM_EditorOneCharacterDelta(benchmark::State& state)
{
    if (!haveBundle(state))
        return;
    EditorFixture editor;
    const bool windows = state.range(0) == 2;
    static const QString windowsNote = QString(oneMegabyteNote(1)).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const QString& note = windows ? windowsNote : oneMegabyteNote(1);
    if (!editor.show(QStringLiteral("/vault/typing.md"), note)) {
        state.SkipWithError("the page never reported its content ready");
        return;
    }
    const bool atEnd = state.range(0) == 1;
    qint64 pos = atEnd ? note.size() - 1 : note.size() / 2;
    // Offsets count both characters of a Windows break: start after one.
    if (windows && note.at(pos - 1) == QLatin1Char('\r'))
        ++pos;
    if (windows && !editor.typeAndWait(pos++, QStringLiteral("x"))) {
        state.SkipWithError("the first edit never reached the native text");
        return;
    }
    if (atEnd) {
        editor.call(QStringLiteral("revealRange"), {pos, pos});
        // Time for the page to parse up to what it shows.
        Waiter settle;
        settle.wait(2000);
    }
    auto* coordinator = editor.view().coordinator();
    const quint64 bytesBefore = coordinator->bridgeBytesPosted();
    const quint64 wholeBefore = coordinator->fullDocumentPosts();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (!editor.typeAndWait(pos++, QStringLiteral("x"))) {
            state.SkipWithError("the edit never reached the native text");
            return;
        }
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
    if (coordinator->primaryTextBuffer().text() != editor.view().text())
        state.SkipWithError("the native buffer and the text binding differ after typing");
    if (windows && editor.view().text().count(QStringLiteral("\r\n")) != editor.view().text().count(QLatin1Char('\n')))
        state.SkipWithError("the note lost its Windows line breaks");
    setNoteCounters(state, note);
    state.counters["insertBytesPerEdit"] = benchmark::Counter(
        static_cast<double>(coordinator->bridgeBytesPosted() - bytesBefore), benchmark::Counter::kAvgIterations);
    state.counters["wholeDocumentPosts"] = static_cast<double>(coordinator->fullDocumentPosts() - wholeBefore);
}
BENCHMARK(BM_EditorOneCharacterDelta)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);

// The channel's round trip alone (a call that answers at once), to set
// against the delta above: what remains is the page's edit and the host's
// buffer work.
void BM_EditorCallRoundTrip(benchmark::State& state)
{
    if (!haveBundle(state))
        return;
    EditorFixture editor;
    if (!editor.show(QStringLiteral("/vault/calls.md"), oneMegabyteNote(1))) {
        state.SkipWithError("the page never reported its content ready");
        return;
    }
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (!editor.call(QStringLiteral("getSelection"), {})) {
            state.SkipWithError("the page did not answer");
            return;
        }
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(BM_EditorCallRoundTrip)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);

} // namespace
