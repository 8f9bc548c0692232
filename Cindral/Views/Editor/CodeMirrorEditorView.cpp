#include "Views/Editor/CodeMirrorEditorView.h"

#include "Views/Editor/EditorBridge.h"
#include "Views/Editor/EditorBundle.h"
#include "Views/Editor/TarvelAssetSchemeHandler.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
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
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_webView);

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
    m_coordinator->setDocumentKey(inputs.documentKey);

    connect(m_page, &QWebEnginePage::loadFinished, this, &CodeMirrorEditorView::pageLoaded);
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus, int) { processTerminated(); });
}

CodeMirrorEditorView::~CodeMirrorEditorView()
{
    tearDown();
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
    emit pageLoadFinished(ok);
}

void CodeMirrorEditorView::processTerminated()
{
    if (m_isTornDown)
        return;
    m_bridge->failPendingCalls(QStringLiteral("web content process terminated"));
    m_coordinator->pageProcessTerminated();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    m_terminationTimes.removeIf([&](const QDateTime& t) { return t.secsTo(now) > terminationWindowSeconds; });
    if (m_terminationTimes.size() >= maxTerminationsPerWindow) {
        qWarning("Web content process terminated repeatedly; preserving the recovery buffer without entering a "
                 "reload loop.");
        emit renderRecoveryGaveUp();
        return;
    }
    m_terminationTimes.append(now);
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

void CodeMirrorEditorView::tearDown()
{
    if (m_isTornDown)
        return;
    m_isTornDown = true;
    m_coordinator->tearDown();
    m_bridge->setMessageHandler({});
    m_bridge->failPendingCalls(QStringLiteral("torn down"));
}
