#include "Views/Editor/CodeMirrorEditorView.h"

#include "Views/Editor/EditorAttachmentDrag.h"
#include "Views/Editor/EditorBridge.h"
#include "Views/Editor/EditorBundle.h"
#include "Views/Editor/EditorContextMenu.h"
#include "Views/Editor/EditorLogging.h"
#include "Views/Editor/TarvelAssetSchemeHandler.h"
#include "Views/Editor/TarvelNativeFindBar.h"

#include "Theme/TarvelWindowAppearancePolicy.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDrag>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QImageReader>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QResizeEvent>
#include <QSettings>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWindow>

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

QString fileDialogFilter(const QString& kind)
{
    if (kind == QLatin1String("image"))
        return QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.webp *.heic *.bmp *.tif *.tiff *.svg)");
    if (kind == QLatin1String("audio"))
        return QStringLiteral("Audio (*.mp3 *.m4a *.wav *.aac *.ogg *.flac)");
    if (kind == QLatin1String("video"))
        return QStringLiteral("Video (*.mp4 *.mov *.m4v *.webm *.mkv)");
    return {};
}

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

    m_bridge = new EditorBridge(this);
    m_channel = new QWebChannel(this);
    m_channel->registerObject(QStringLiteral("tarvelHost"), m_bridge);

    m_findBar = new TarvelNativeFindBar(this);
    m_findBar->hide();
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_findBar);
    installPage(makePage());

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
    m_findBar->onPreferredHeightChange = [this](int) { applyFindBarHeight(); };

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
    m_coordinator->platform.focusWebView = [this] {
        if (m_webView)
            m_webView->setFocus();
    };
    m_coordinator->platform.beginFileDrag = [this](const EditorFileDragRequest& request) {
        beginFilePromiseDrag(request);
    };
    m_coordinator->platform.chooseFile = [this](const QString& kind) -> std::optional<QString> {
        QString title = kind;
        if (!title.isEmpty())
            title[0] = title[0].toUpper();
        QFileDialog dialog(this, QStringLiteral("Insert ") + title);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Insert"));
        if (const QString filter = fileDialogFilter(kind); !filter.isEmpty())
            dialog.setNameFilter(filter);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().first();
    };
    QPointer<EditorBridge> bridge(m_bridge);
    m_coordinator->pageCall = [bridge](const QString& fn, const QJsonArray& args,
                                       CodeMirrorEditorCoordinator::CallCompletion completion) {
        if (bridge)
            bridge->call(fn, args, std::move(completion));
        else if (completion)
            completion(QJsonValue(), QStringLiteral("no web view"));
    };
    m_coordinator->renderHost.isVisible = [this] { return isWebViewVisible(); };
    m_coordinator->renderHost.refreshCompositing = [this](std::function<void()> done) {
        return refreshCompositing(std::move(done));
    };
    // Loaded from the event loop, never from inside the page's own signals.
    m_coordinator->renderHost.reloadPage = [this] { QTimer::singleShot(0, this, &CodeMirrorEditorView::reloadPage); };
    m_coordinator->renderHost.replaceWebView = [this] { return replaceWebView(); };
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
    qCInfo(lcEditorLifecycle).noquote() << "makeNSView cold coordinator="
                                        << m_coordinator->flushToken().toString(QUuid::WithoutBraces)
                                        << "document=" << EditorLogging::documentKey(inputs.documentKey);

    connect(m_coordinator, &CodeMirrorEditorCoordinator::nativeContextMenuRequested, this,
            &CodeMirrorEditorView::showNativeContextMenu);
    connect(m_coordinator, &CodeMirrorEditorCoordinator::nativeFindRequested, this,
            &CodeMirrorEditorView::showNativeFind);
    connect(m_coordinator, &CodeMirrorEditorCoordinator::renderRecoveryGaveUp, this,
            &CodeMirrorEditorView::renderRecoveryGaveUp);
    connect(m_coordinator, &CodeMirrorEditorCoordinator::pageWentAway, this, [this] {
        if (m_activeMenu)
            m_activeMenu->close();
    });
    connect(&TarvelWindowAppearancePolicy::notifier(), &TarvelWindowAppearancePolicy::didChange, m_coordinator,
            [this](const QString&, int) { m_coordinator->appearanceDidChange(); });
    connect(qApp, &QGuiApplication::applicationStateChanged, m_coordinator,
            [this](Qt::ApplicationState) { m_coordinator->systemAppearanceDidChange(); });
    m_coordinator->startRenderHealthMonitoring();
}

CodeMirrorEditorView::~CodeMirrorEditorView()
{
    tearDown();
    // Pages must go before the profile they were made with.
    delete m_webView;
    delete m_page;
}

QWebEnginePage* CodeMirrorEditorView::makePage()
{
    auto* page = new EditorWebPage(m_profile, this);
    page->setBackgroundColor(Qt::transparent);
    page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    page->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    page->setWebChannel(m_channel);
    QPointer<QWebEnginePage> weak(page);
    connect(page, &QWebEnginePage::loadFinished, this, [this, weak](bool ok) { pageLoaded(weak, ok); });
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this, weak](QWebEnginePage::RenderProcessTerminationStatus, int) { processTerminated(weak); });
    return page;
}

void CodeMirrorEditorView::installPage(QWebEnginePage* page)
{
    m_page = page;
    m_webView = new QWebEngineView(this);
    m_webView->setPage(page);
    // Below the find bar, which stays on top.
    m_layout->addWidget(m_webView, 1);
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
    m_launched = true;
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

bool CodeMirrorEditorView::replaceWebView()
{
    if (m_isTornDown || !m_webView)
        return false;
    const bool hadFocus = m_webView->hasFocus() || m_webView->isAncestorOf(QApplication::focusWidget());
    QWebEnginePage* oldPage = m_page;
    QWebEngineView* oldView = m_webView;
    // The old page stops reporting, shows nothing and lives a little longer
    // so that work it still does finishes harmlessly.
    disconnect(oldPage, nullptr, this, nullptr);
    oldPage->triggerAction(QWebEnginePage::Stop);
    oldPage->setWebChannel(nullptr);
    oldPage->setHtml(QString());
    m_layout->removeWidget(oldView);
    oldView->hide();
    QTimer::singleShot(5000, this, [oldView, oldPage] {
        delete oldView;
        delete oldPage;
    });
    m_bridge->failPendingCalls(QStringLiteral("web view replaced"));
    installPage(makePage());
    if (hadFocus)
        m_webView->setFocus();
    loadPage();
    return true;
}

bool CodeMirrorEditorView::isWebViewVisible() const
{
    const QWidget* top = window();
    return m_webView && m_webView->isVisible() && top && !top->isMinimized() && m_webView->width() > 1
        && m_webView->height() > 1;
}

bool CodeMirrorEditorView::refreshCompositing(std::function<void()> done)
{
    if (!m_webView || m_layout->indexOf(m_webView) < 0)
        return false;
    const bool hadFocus = m_webView->hasFocus() || m_webView->isAncestorOf(QApplication::focusWidget());
    QPointer<QWebEngineView> view(m_webView);
    m_layout->removeWidget(m_webView);
    m_webView->hide();
    QTimer::singleShot(50, this, [this, view, hadFocus, done] {
        if (view && view == m_webView && m_layout->indexOf(view) < 0) {
            m_layout->addWidget(view, 1);
            view->show();
            if (hadFocus)
                view->setFocus();
        }
        if (done)
            done();
    });
    return true;
}

void CodeMirrorEditorView::pageLoaded(QWebEnginePage* page, bool ok)
{
    if (m_isTornDown || page != m_page)
        return;
    if (ok && EditorBundle::bytes())
        m_coordinator->pageDidFinishLoad(m_inputs.settings);
    else
        m_coordinator->renderRecoveryLoadDidFinish();
    emit pageLoadFinished(ok);
}

void CodeMirrorEditorView::processTerminated(QWebEnginePage* page)
{
    // A page already replaced is of no concern.
    if (m_isTornDown || page != m_page)
        return;
    m_bridge->failPendingCalls(QStringLiteral("web content process terminated"));
    m_coordinator->pageProcessTerminated();
}

void CodeMirrorEditorView::update(const CodeMirrorEditorInputs& inputs)
{
    if (m_isTornDown)
        return;
    const bool firstUpdate = !m_launched;
    m_inputs = inputs;
    m_assetHandler->baseDirectory = inputs.baseDirectory;
    m_assetHandler->vaultDirectory = inputs.vaultDirectory;
    const auto delivered = m_coordinator->update(inputs, m_text);
    if (delivered) {
        const QUuid id = *delivered;
        QPointer<CodeMirrorEditorView> self(this);
        QTimer::singleShot(0, this, [self, id] {
            if (!self || !self->m_inputs.commandRequest || self->m_inputs.commandRequest->id != id)
                return;
            self->m_inputs.commandRequest.reset();
            emit self->commandRequestCleared(id);
        });
    }
    if (firstUpdate)
        loadPage();
}

void CodeMirrorEditorView::focusEditor()
{
    m_coordinator->focusEditor();
}

void CodeMirrorEditorView::toggleSidebar()
{
    if (onSidebarToggle && onSidebarToggle())
        return;
    if (QWidget* top = window()) {
        for (QAction* action : top->findChildren<QAction*>(QStringLiteral("toggleSidebar"))) {
            action->trigger();
            return;
        }
    }
}

void CodeMirrorEditorView::applyFindBarHeight()
{
    // One row, or two with the replace row, never taller than the view.
    m_findBar->setFixedHeight(std::min(height(), m_findBar->showsReplace() ? 82 : 46));
}

void CodeMirrorEditorView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyFindBarHeight();
}

void CodeMirrorEditorView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (m_isTornDown)
        return;
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ActivationChange)
        m_coordinator->systemAppearanceDidChange();
}

// ---- Native find ----

void CodeMirrorEditorView::showNativeFind(const QString& query, const QString& replacement, bool showReplace)
{
    if (m_isTornDown)
        return;
    m_findBar->setTexts(query, replacement);
    m_findBar->setOptions(TarvelNativeFindBar::Options::load(QSettings()));
    m_findBar->setShowsReplace(showReplace);
    m_findBar->updateStatus(0, 0);
    applyFindBarHeight();
    m_findBar->show();
    m_findBar->focusSearchField();
    runNativeFind({});
}

void CodeMirrorEditorView::runNativeFind(const QString& command)
{
    if (!m_coordinator->isLoaded() || m_isTornDown)
        return;
    const quint64 generation = m_coordinator->nextNativeFindGeneration();
    QPointer<CodeMirrorEditorView> self(this);
    // Only the answer to the latest search updates the status.
    m_bridge->call(QStringLiteral("runFind"),
                   {m_findBar->query(), m_findBar->replacement(), m_findBar->options().toJson(),
                    command.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(command)},
                   [self, generation](const QJsonValue& result, const QString& error) {
                       if (!self || !error.isEmpty() || !result.isObject()
                           || generation != self->m_coordinator->nativeFindGeneration())
                           return;
                       const QJsonObject status = result.toObject();
                       self->m_findBar->updateStatus(status.value(QStringLiteral("total")).toInt(),
                                                     status.value(QStringLiteral("current")).toInt());
                   });
}

void CodeMirrorEditorView::closeNativeFind()
{
    m_coordinator->nextNativeFindGeneration();
    m_findBar->hide();
    if (m_webView)
        m_webView->setFocus();
    if (m_coordinator->isLoaded())
        m_bridge->call(QStringLiteral("focus"), {});
}

// ---- Context menu ----

void CodeMirrorEditorView::showNativeContextMenu(const QJsonObject& request)
{
    if (m_isTornDown || !m_webView || m_activeMenu)
        return;
    QMenu menu(this);
    const bool clipboardHasText = !QApplication::clipboard()->text().isEmpty();
    EditorContextMenu::build(menu, request, clipboardHasText);
    const auto range = EditorContextMenu::selectionRange(request);
    QPointer<CodeMirrorEditorCoordinator> coordinator(m_coordinator);
    if (range) {
        EditorContextMenu::Services services;
        if (m_coordinator->callbacks.onContextualTranslation)
            services.translate = [coordinator, range](const QString& language) {
                if (coordinator && coordinator->callbacks.onContextualTranslation)
                    coordinator->callbacks.onContextualTranslation(language, *range);
            };
        if (m_coordinator->callbacks.onContextualWritingAction)
            services.writingAction = [coordinator, range](const QString& action) {
                if (coordinator && coordinator->callbacks.onContextualWritingAction)
                    coordinator->callbacks.onContextualWritingAction(action, *range);
            };
        EditorContextMenu::appendSystemItems(menu, services);
    }
    if (!EditorContextMenu::hasItems(menu))
        return;
    const int width = m_webView->width();
    const int height = m_webView->height();
    const QPoint local(static_cast<int>(std::clamp(request.value(QStringLiteral("x")).toDouble(0), 0.0, double(width))),
                       static_cast<int>(std::clamp(request.value(QStringLiteral("y")).toDouble(0), 0.0, double(height))));
    m_menuChoseAction = false;
    m_activeMenu = &menu;
    QAction* chosen = menu.exec(m_webView->mapToGlobal(local));
    m_activeMenu = nullptr;
    if (m_isTornDown)
        return;
    const auto cancel = [this] { m_bridge->call(QStringLiteral("cancelNativeContextMenu"), {}); };
    if (!chosen)
        return cancel();
    if (chosen->objectName() == QLatin1String("cut") || chosen->objectName() == QLatin1String("copy")
        || chosen->objectName() == QLatin1String("paste")) {
        cancel();
        const auto action = chosen->objectName() == QLatin1String("cut")
            ? QWebEnginePage::Cut
            : (chosen->objectName() == QLatin1String("copy") ? QWebEnginePage::Copy : QWebEnginePage::Paste);
        m_page->triggerAction(action);
        return;
    }
    if (const auto perform = chosen->data().value<EditorContextMenu::SystemAction>(); perform.perform) {
        cancel();
        perform.perform();
        return;
    }
    const auto choice = chosen->data().value<EditorContextMenu::Choice>();
    // The menu belongs to the document it was opened for.
    if (choice.documentToken != m_coordinator->documentKey().value_or(QString()))
        return cancel();
    m_bridge->call(QStringLiteral("performNativeContextAction"), {choice.menuID, choice.actionID, choice.documentToken});
}

// ---- File drags ----

void CodeMirrorEditorView::beginFilePromiseDrag(const EditorFileDragRequest& request)
{
    // Only a drag the mouse started, and one at a time.
    if (m_isTornDown || !m_webView || m_dragActive || !(QGuiApplication::mouseButtons() & Qt::LeftButton))
        return;
    const QString& file = request.file;
    QImage image;
    if (!QImageReader::imageFormat(file).isEmpty())
        image = QImageReader(file).read();
    QPixmap pixmap = image.isNull() ? QFileIconProvider().icon(QFileInfo(file)).pixmap(64, 64)
                                    : QPixmap::fromImage(image.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    auto* drag = new QDrag(m_webView);
    drag->setMimeData(
        EditorAttachmentDrag::makeMimeData(request.markdown, request.displayName, image, file, request.scopeFolder));
    drag->setPixmap(pixmap);
    const QPoint origin = EditorAttachmentDrag::imageOrigin(request.x, request.y, m_webView->size());
    const QPoint point(static_cast<int>(request.x), static_cast<int>(request.y));
    drag->setHotSpot(point - origin);
    m_dragActive = true;
    QPointer<CodeMirrorEditorView> self(this);
    drag->exec(Qt::CopyAction);
    if (self)
        self->m_dragActive = false;
}

void CodeMirrorEditorView::tearDown()
{
    if (m_isTornDown)
        return;
    qCInfo(lcEditorLifecycle).noquote() << "dismantleNSView true teardown coordinator="
                                        << m_coordinator->flushToken().toString(QUuid::WithoutBraces)
                                        << "document=" << EditorLogging::documentKey(m_coordinator->documentKey());
    m_isTornDown = true;
    if (m_activeMenu)
        m_activeMenu->close();
    if (m_page)
        m_page->triggerAction(QWebEnginePage::Stop);
    m_coordinator->nextNativeFindGeneration();
    m_findBar->clearCallbacks();
    m_findBar->hide();
    m_coordinator->tearDown();
    m_bridge->setMessageHandler({});
    m_bridge->setRequestHandler({});
    m_bridge->failPendingCalls(QStringLiteral("torn down"));
}
