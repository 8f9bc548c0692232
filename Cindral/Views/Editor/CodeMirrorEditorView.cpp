#include "Views/Editor/CodeMirrorEditorView.h"

#include "Views/Editor/EditorBridge.h"
#include "Views/Editor/EditorBundle.h"
#include "Views/Editor/EditorContextMenu.h"
#include "Views/Editor/TarvelAssetSchemeHandler.h"
#include "Views/Editor/TarvelNativeFindBar.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// The page may load its own document and nothing else; links go to the host.
class EditorWebPage : public QWebEnginePage {
public:
    EditorWebPage(QWebEngineProfile* profile, QObject* parent)
        : QWebEnginePage(profile, parent)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        if (!isMainFrame)
            return url.scheme() == QLatin1String("tarvelasset");
        return type != NavigationTypeLinkClicked && type != NavigationTypeFormSubmitted
            && (url.scheme() == QLatin1String("tarvelasset") || url.scheme() == QLatin1String("data")
                || url.scheme() == QLatin1String("about"));
    }
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
};

} // namespace

CodeMirrorEditorView::CodeMirrorEditorView(const CodeMirrorEditorInputs& inputs, QWidget* parent)
    : QWidget(parent)
    , m_inputs(inputs)
{
    // Each editor has its own profile so that its scheme handler serves the
    // files of its own note only.
    m_profile = new QWebEngineProfile(this);
    m_assetHandler = new TarvelAssetSchemeHandler(this);
    m_assetHandler->baseDirectory = inputs.baseDirectory;
    m_assetHandler->vaultDirectory = inputs.vaultDirectory;
    m_profile->installUrlSchemeHandler("tarvelasset", m_assetHandler);

    m_page = new EditorWebPage(m_profile, this);
    m_page->setBackgroundColor(Qt::transparent);
    m_page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    m_page->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    m_bridge = new EditorBridge(this);
    m_channel = new QWebChannel(this);
    m_channel->registerObject(QStringLiteral("tarvelHost"), m_bridge);
    m_page->setWebChannel(m_channel);

    m_webView = new QWebEngineView(this);
    m_webView->setPage(m_page);
    m_findBar = new TarvelNativeFindBar(this);
    m_findBar->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_findBar);
    layout->addWidget(m_webView, 1);
    m_findBar->onQueryChange = [this](const QString&, const QString&) { runNativeFind({}); };
    m_findBar->onOptionsChange = [this](const TarvelNativeFindBar::Options& options) {
        QSettings settings;
        options.save(settings);
        runNativeFind({});
    };
    m_findBar->onNext = [this] { runNativeFind(QStringLiteral("findNext")); };
    m_findBar->onPrevious = [this] { runNativeFind(QStringLiteral("findPrevious")); };
    m_findBar->onReplace = [this] { runNativeFind(QStringLiteral("replaceNext")); };
    m_findBar->onReplaceAll = [this] { runNativeFind(QStringLiteral("replaceAll")); };
    m_findBar->onDone = [this] { closeNativeFind(); };

    m_coordinator = new CodeMirrorEditorCoordinator(this);
    m_coordinator->assetHandler = m_assetHandler;
    m_coordinator->paneRole = inputs.paneRole;
    m_coordinator->callbacks.readText = [this] { return m_text; };
    m_coordinator->callbacks.writeText = [this](const QString& text) { setText(text); };
    m_coordinator->platform.openExternalUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    m_coordinator->platform.copyText = [](const QString& text) { QApplication::clipboard()->setText(text); };
    m_coordinator->platform.openFile = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    m_coordinator->platform.revealFile = [](const QString& path) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
    };
    m_coordinator->platform.showAlert = [this](const QString& message, const QString& detail) {
        QMessageBox box(QMessageBox::Warning, message, message, QMessageBox::Ok, this);
        box.setInformativeText(detail);
        box.exec();
    };
    QPointer<EditorBridge> bridge(m_bridge);
    m_coordinator->pageCall = [bridge](const QString& fn, const QJsonArray& args,
                                       CodeMirrorEditorCoordinator::CallCompletion completion) {
        if (bridge)
            bridge->call(fn, args, std::move(completion));
        else if (completion)
            completion(QJsonValue(), QStringLiteral("no web view"));
    };
    m_bridge->setMessageHandler([this](const QString& name, const QJsonValue& body) {
        m_coordinator->handleMessage(name, body);
    });
    m_bridge->setRequestHandler([this](const QString& name, const QJsonValue& body, EditorBridge::ReplyFunction reply) {
        m_coordinator->handleRequest(name, body, [reply](const QJsonValue& value) mutable { reply(value, QString()); });
    });
    m_coordinator->attachmentsFolderSetting = [] {
        return QSettings().value(QStringLiteral("tarvel.attachments.folder")).toString();
    };
    m_coordinator->setDocumentKey(inputs.documentKey);

    connect(m_coordinator, &CodeMirrorEditorCoordinator::nativeContextMenuRequested, this,
            &CodeMirrorEditorView::showNativeContextMenu);
    connect(m_coordinator, &CodeMirrorEditorCoordinator::nativeFindRequested, this,
            &CodeMirrorEditorView::showNativeFind);
    m_clock.start();
    // The page reporting its content ready after a recovery load is the
    // sign that it paints again.
    connect(m_coordinator, &CodeMirrorEditorCoordinator::contentReady, this, [this] {
        if (m_renderHealth.episodeTrigger && !m_renderHealth.awaitingStepCompletion)
            m_renderHealth.handleProbeResult(EditorRenderProbeResult::painted, m_clock.elapsed() / 1000.0);
    });
    connect(m_page, &QWebEnginePage::loadFinished, this, &CodeMirrorEditorView::pageLoaded);
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus, int) { processTerminated(); });
}

CodeMirrorEditorView::~CodeMirrorEditorView()
{
    tearDown();
    // The page must go before the profile it was made with.
    delete m_webView;
    delete m_page;
}

void CodeMirrorEditorView::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged(m_text);
}

void CodeMirrorEditorView::loadPage()
{
    if (!EditorBundle::bytes()) {
        m_page->setHtml(QString::fromUtf8(EditorPagePayloads::bundleMissingDocument()));
        return;
    }
    const auto inputs = m_coordinator->prepareLaunch(m_inputs.settings);
    m_page->load(m_assetHandler->setLaunchPage(EditorPagePayloads::launchDocument(inputs)));
}

void CodeMirrorEditorView::reloadPage()
{
    if (m_isTornDown)
        return;
    m_bridge->failPendingCalls(QStringLiteral("page reloaded"));
    loadPage();
}

void CodeMirrorEditorView::pageLoaded(bool ok)
{
    if (m_isTornDown)
        return;
    if (ok && EditorBundle::bytes())
        m_coordinator->pageDidFinishLoad(m_inputs.settings);
    if (m_awaitingRecoveryLoad) {
        m_awaitingRecoveryLoad = false;
        m_renderHealth.handleStepCompletion(m_clock.elapsed() / 1000.0);
    }
    emit pageLoadFinished(ok);
}

void CodeMirrorEditorView::processTerminated()
{
    if (m_isTornDown)
        return;
    m_bridge->failPendingCalls(QStringLiteral("web content process terminated"));
    m_coordinator->pageProcessTerminated();
    const auto action = m_renderHealth.handleProcessTermination(m_clock.elapsed() / 1000.0);
    if (action.kind == EditorRenderHealthAction::Kind::giveUp) {
        qWarning("Web content process terminated repeatedly; preserving the recovery buffer without entering a "
                 "reload loop.");
        emit renderRecoveryGaveUp();
        return;
    }
    m_awaitingRecoveryLoad = true;
    QTimer::singleShot(0, this, &CodeMirrorEditorView::reloadPage);
}

void CodeMirrorEditorView::update(const CodeMirrorEditorInputs& inputs)
{
    if (m_isTornDown)
        return;
    const bool firstUpdate = !m_coordinator->isLoaded() && m_page->url().isEmpty();
    m_inputs = inputs;
    m_assetHandler->baseDirectory = inputs.baseDirectory;
    m_assetHandler->vaultDirectory = inputs.vaultDirectory;
    m_bridge->setRequestHandler([this](const QString& name, const QJsonValue& body, EditorBridge::ReplyFunction reply) {
        m_coordinator->handleRequest(name, body, [reply](const QJsonValue& value) mutable { reply(value, QString()); });
    });
    m_coordinator->attachmentsFolderSetting = [] {
        return QSettings().value(QStringLiteral("tarvel.attachments.folder")).toString();
    };
    m_coordinator->setDocumentKey(inputs.documentKey);
    if (firstUpdate) {
        loadPage();
        return;
    }
    m_coordinator->pushContent(m_text, inputs.textRevision);
    m_coordinator->pushSettings(inputs.settings);
}

void CodeMirrorEditorView::focusEditor()
{
    if (m_inputs.settings.isReadOnly || m_isTornDown)
        return;
    m_webView->setFocus();
    m_coordinator->pageCall(QStringLiteral("focus"), {}, {});
}

void CodeMirrorEditorView::showNativeFind(const QString& query, const QString& replacement, bool showReplace)
{
    if (m_isTornDown)
        return;
    m_findBar->setTexts(query, replacement);
    m_findBar->setOptions(TarvelNativeFindBar::Options::load(QSettings()));
    m_findBar->setShowsReplace(showReplace);
    m_findBar->updateStatus(0, 0);
    m_findBar->show();
    m_findBar->focusSearchField();
    runNativeFind({});
}

void CodeMirrorEditorView::runNativeFind(const QString& command)
{
    if (!m_coordinator->isLoaded() || m_isTornDown)
        return;
    const quint64 generation = ++m_nativeFindGeneration;
    m_bridge->call(QStringLiteral("setFindQuery"),
                   {m_findBar->query(), m_findBar->replacement(), m_findBar->options().toJson()});
    if (!command.isEmpty())
        m_bridge->call(command, {});
    QPointer<CodeMirrorEditorView> self(this);
    // Calls run in order, so the status answers the search just made; a
    // later search makes it stale.
    m_bridge->call(QStringLiteral("findStatus"), {}, [self, generation](const QJsonValue& result, const QString& error) {
        if (!self || !error.isEmpty() || !result.isObject() || generation != self->m_nativeFindGeneration)
            return;
        const QJsonObject status = result.toObject();
        self->m_findBar->updateStatus(status.value(QStringLiteral("total")).toInt(),
                                      status.value(QStringLiteral("current")).toInt());
    });
}

void CodeMirrorEditorView::closeNativeFind()
{
    ++m_nativeFindGeneration;
    m_findBar->hide();
    m_webView->setFocus();
    if (m_coordinator->isLoaded())
        m_bridge->call(QStringLiteral("focus"), {});
}

void CodeMirrorEditorView::showNativeContextMenu(const QJsonObject& request)
{
    if (m_isTornDown)
        return;
    QMenu menu(this);
    if (!EditorContextMenu::build(menu, request, !QApplication::clipboard()->text().isEmpty()))
        return;
    const QPoint local(std::clamp(request.value(QStringLiteral("x")).toInt(), 0, std::max(0, m_webView->width() - 1)),
                       std::clamp(request.value(QStringLiteral("y")).toInt(), 0, std::max(0, m_webView->height() - 1)));
    QAction* chosen = menu.exec(m_webView->mapToGlobal(local));
    if (m_isTornDown)
        return;
    if (!chosen) {
        m_bridge->call(QStringLiteral("cancelNativeContextMenu"), {});
        return;
    }
    if (chosen->objectName() == QLatin1String("cut"))
        return m_page->triggerAction(QWebEnginePage::Cut);
    if (chosen->objectName() == QLatin1String("copy"))
        return m_page->triggerAction(QWebEnginePage::Copy);
    if (chosen->objectName() == QLatin1String("paste"))
        return m_page->triggerAction(QWebEnginePage::Paste);
    const auto choice = chosen->data().value<EditorContextMenu::Choice>();
    // The menu belongs to the document it was opened for.
    if (choice.documentToken != m_coordinator->documentKey().value_or(QString()))
        return;
    m_bridge->call(QStringLiteral("performNativeContextAction"), {choice.menuID, choice.actionID, choice.documentToken});
}

void CodeMirrorEditorView::tearDown()
{
    if (m_isTornDown)
        return;
    m_isTornDown = true;
    ++m_nativeFindGeneration;
    m_findBar->clearCallbacks();
    m_coordinator->tearDown();
    m_bridge->setMessageHandler({});
    m_bridge->setRequestHandler({});
    m_bridge->failPendingCalls(QStringLiteral("torn down"));
}
