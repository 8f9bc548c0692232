#include "Views/Editor/CodeMirrorEditorView.h"

#include "Views/Editor/EditorBridge.h"
#include "Views/Editor/EditorBundle.h"
#include "Views/Editor/TarvelAssetSchemeHandler.h"
#include "Views/Editor/TarvelEditorTableFlushCenter.h"
#include "Views/Editor/TarvelNativeFindBar.h"

#include "TempVault.h"
#include "WebEngineTestApplication.h"

#include <QApplication>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QTest>

#include <gtest/gtest.h>

// One application for the whole test program: the web engine cannot start
// twice in a process, and its scheme must be registered before it.
QApplication* editorTestApplication()
{
    return webEngineTestApplication("ViewsTests");
}

namespace {

// Drives the real page through the bridge, as the page's own code would.
class EditorEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        editorTestApplication();
        if (!EditorBundle::bytes())
            GTEST_SKIP() << "the editor page bundle (tarvel-codemirror.js) is not built in "
                         << "<build>/Resources/editor; build the TarvelEditorBundle target first";
    }

    std::optional<QJsonValue> callPage(CodeMirrorEditorView& view, const QString& fn, const QJsonArray& args)
    {
        std::optional<QJsonValue> result;
        QString error;
        bool done = false;
        view.bridge()->call(fn, args, [&](const QJsonValue& value, const QString& err) {
            result = value;
            error = err;
            done = true;
        });
        if (!QTest::qWaitFor([&] { return done; }, 10000) || !error.isEmpty()) {
            ADD_FAILURE() << fn.toStdString() << " failed: " << error.toStdString();
            return std::nullopt;
        }
        return result;
    }

    // Waits until the native text settles on the page's text.
    void expectInStep(CodeMirrorEditorView& view, const char* when)
    {
        QString pageText;
        const bool same = QTest::qWaitFor([&] {
            const auto content = callPage(view, QStringLiteral("getContent"), {});
            pageText = content ? content->toString() : QStringLiteral("<no answer>");
            // The page keeps the note's own line breaks.
            return pageText == view.text()
                && pageText == view.coordinator()->primaryTextBuffer().text();
        }, 10000);
        EXPECT_TRUE(same) << when << "\npage:   " << pageText.toStdString() << "\nnative: " << view.text().toStdString()
                          << "\nbuffer: " << view.coordinator()->primaryTextBuffer().text().toStdString();
    }

    // Edits at places a user can reach: never between the halves of a
    // surrogate pair.
    void typeBurst(CodeMirrorEditorView& view, int seed)
    {
        for (int i = 0; i < 40; ++i) {
            const auto content = callPage(view, QStringLiteral("getContent"), {});
            const QString text = content ? content->toString() : QString();
            const auto boundary = [&](int pos) {
                return pos > 0 && pos < text.size() && text.at(pos).isLowSurrogate() ? pos + 1 : pos;
            };
            const int length = static_cast<int>(text.size());
            if (i % 5 == 4 && length > 2) {
                const int from = boundary((seed * 5 + i * 11) % (length - 1));
                const int to = from < length && text.at(from).isHighSurrogate() ? from + 2 : from + 1;
                callPage(view, QStringLiteral("replaceRange"), {from, std::min(to, length), QString()});
            } else {
                const int at = boundary((seed * 7 + i * 13) % (length + 1));
                callPage(view, QStringLiteral("replaceRange"), {at, at, QStringLiteral("k%1é😀").arg(i)});
            }
        }
    }
};

} // namespace

TEST_F(EditorEndToEnd, NativeBufferFollowsThePageThroughEditsCheckpointsAndReloads)
{
    CodeMirrorEditorInputs inputs;
    inputs.documentKey = QStringLiteral("/vault/first.md");
    inputs.textRevision = 1;
    CodeMirrorEditorView view(inputs);
    view.resize(800, 600);
    view.show();
    QStringList ready;
    view.coordinator()->callbacks.onContentReady = [&](const QString& token) { ready << token; };
    view.setText(QStringLiteral("# First\r\n\r\nSome text with </script> and \"quotes\".\r\n"));
    view.update(inputs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready.contains(*inputs.documentKey); }, 30000))
        << "the page never reported its content ready";
    expectInStep(view, "after load");

    typeBurst(view, 1);
    expectInStep(view, "after a burst of edits");
    EXPECT_GT(view.text().count(QStringLiteral("\r\n")), 0) << "a Windows note keeps its line breaks through edits";
    EXPECT_EQ(view.text().count(QStringLiteral("\r\n")), view.text().count(QLatin1Char('\n')));
    EXPECT_FALSE(view.coordinator()->checkpointResyncPending());
    EXPECT_LE(view.coordinator()->fullDocumentPosts(), 1u) << "typing travels as deltas after the first change";

    // A delta the buffer cannot take makes the host ask the page for its text.
    view.coordinator()->handleMessage(
        QStringLiteral("tarvelCMChange"),
        QJsonObject{{QStringLiteral("documentToken"), *inputs.documentKey},
                    {QStringLiteral("kind"), QStringLiteral("delta")},
                    {QStringLiteral("rev"), 100000},
                    {QStringLiteral("changes"), QJsonArray{QJsonObject{{QStringLiteral("from"), 0},
                                                                       {QStringLiteral("to"), 0},
                                                                       {QStringLiteral("insert"), QStringLiteral("x")}}}}});
    EXPECT_TRUE(view.coordinator()->checkpointResyncPending());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.coordinator()->checkpointResyncPending(); }, 10000))
        << "the page did not answer the checkpoint request";
    expectInStep(view, "after a forced checkpoint");
    typeBurst(view, 2);
    expectInStep(view, "after edits following the checkpoint");

    // Another note in the same page, under a new token.
    inputs.documentKey = QStringLiteral("/vault/second.md");
    inputs.textRevision = 2;
    view.setText(QStringLiteral("Second note\n\n- item\n"));
    view.update(inputs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready.contains(*inputs.documentKey); }, 10000));
    expectInStep(view, "after a content reload");
    typeBurst(view, 3);
    expectInStep(view, "after edits in the reloaded content");

    // A lost content process: the page comes back with the native text.
    const QString before = view.text();
    ready.clear();
    emit view.webView()->page()->renderProcessTerminated(QWebEnginePage::CrashedTerminationStatus, 11);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready.contains(*inputs.documentKey); }, 30000));
    EXPECT_EQ(view.text(), before);
    expectInStep(view, "after the page was loaded again");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view.renderHealth().episodeTrigger; }, 10000))
        << "the episode ends when a probe finds the page painting again";

    // A new web view takes the old one's place and shows the same text.
    QWebEngineView* oldView = view.webView();
    ready.clear();
    ASSERT_TRUE(view.replaceWebView());
    EXPECT_NE(view.webView(), oldView);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready.contains(*inputs.documentKey); }, 30000));
    expectInStep(view, "after the web view was replaced");
    typeBurst(view, 4);
    expectInStep(view, "after edits in the new web view");

    // A command request reaches the page once and is then cleared.
    QList<QUuid> cleared;
    QObject::connect(&view, &CodeMirrorEditorView::commandRequestCleared, [&](const QUuid& id) { cleared << id; });
    EditorPageCommand insert;
    insert.id = QUuid::createUuid();
    insert.kind = EditorPageCommand::Kind::insertMarkdown;
    insert.text = QStringLiteral("INSERTED");
    inputs.commandRequest = insert;
    view.update(inputs);
    view.update(inputs);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.text().count(QStringLiteral("INSERTED")) == 1; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return cleared == QList<QUuid>{insert.id}; }, 5000));
    EXPECT_FALSE(view.inputs().commandRequest);
    expectInStep(view, "after a command");

    // Find runs in one step and reports its counts.
    view.showNativeFind(QStringLiteral("INSERTED"), QString(), false);
    EXPECT_EQ(view.findBar()->maximumHeight(), 46);
    view.findBar()->setShowsReplace(true);
    EXPECT_EQ(view.findBar()->maximumHeight(), 82) << "the replace row makes the bar taller";
    const auto status = callPage(view, QStringLiteral("runFind"),
                                 {QStringLiteral("INSERTED"), QString(), QJsonObject{}, QStringLiteral("findNext")});
    ASSERT_TRUE(status && status->isObject());
    EXPECT_EQ(status->toObject().value(QStringLiteral("total")).toInt(), 1);
    view.closeNativeFind();

    // The flush registry reaches the page of the active editor.
    bool flushed = false;
    TarvelEditorTableFlushCenter::flushActiveEditor(5, [&] { flushed = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return flushed; }, 6000));
    view.tearDown();
}

// What the real page can load through the asset scheme.
TEST_F(EditorEndToEnd, ThePageGetsAttachmentsButNeverHiddenOrOutsideFiles)
{
    TempVault vault;
    vault.write(QStringLiteral("notes/a.md"), QStringLiteral("![](pic.png)"));
    vault.write(QStringLiteral("notes/pic.png"), QByteArray("PNGDATA"));
    vault.write(QStringLiteral(".git/config"), QByteArray("[core]"));
    vault.write(QStringLiteral(".tarvel/lock/keyref"), QByteArray("secret"));
    CodeMirrorEditorInputs inputs;
    inputs.documentKey = vault.filePath(QStringLiteral("notes/a.md"));
    inputs.baseDirectory = vault.filePath(QStringLiteral("notes"));
    inputs.vaultDirectory = vault.path();
    CodeMirrorEditorView view(inputs);
    view.resize(600, 400);
    view.show(); // a page paints, and reports itself ready, only when shown
    QStringList ready;
    view.coordinator()->callbacks.onContentReady = [&](const QString& token) { ready << token; };
    view.setText(QStringLiteral("![](pic.png)"));
    view.update(inputs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ready.isEmpty(); }, 30000));

    const auto load = [&](const QString& path) {
        QWebEnginePage* page = view.webView()->page();
        const QString key = QStringLiteral("__probe") + QString::number(qHash(path));
        page->runJavaScript(QStringLiteral("(function () { var x = new XMLHttpRequest(); x.open('GET', 'tarvelasset://h/%1');"
                                           "x.onload = function () { window['%2'] = x.status + ':' + x.responseText; };"
                                           "x.onerror = function () { window['%2'] = 'error'; }; x.send(); })();")
                                .arg(path, key));
        QString answer;
        (void)QTest::qWaitFor([&] {
            bool done = false;
            page->runJavaScript(QStringLiteral("window['%1'] || ''").arg(key), [&](const QVariant& v) {
                answer = v.toString();
                done = true;
            });
            (void)QTest::qWaitFor([&] { return done; }, 2000);
            return !answer.isEmpty();
        }, 10000);
        return answer;
    };
    EXPECT_TRUE(load(QStringLiteral("pic.png")).endsWith(QStringLiteral("PNGDATA")));
    for (const char* hidden : {".git/config", ".tarvel/lock/keyref", "../.git/config", "notes/../.git/config", "keyref"}) {
        const QString answer = load(QString::fromLatin1(hidden));
        EXPECT_FALSE(answer.contains(QStringLiteral("secret")) || answer.contains(QStringLiteral("[core]")))
            << hidden << ": " << answer.toStdString();
    }
    view.tearDown();
}
