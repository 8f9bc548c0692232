#pragma once

#include "Views/Editor/CodeMirrorEditorCoordinator.h"
#include "Views/Editor/EditorPagePayloads.h"
#include "Views/Editor/EditorRenderHealthPolicy.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <optional>

class EditorBridge;
#include <QMenu>
class QVBoxLayout;
class QWebChannel;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;
class TarvelAssetSchemeHandler;
class TarvelNativeFindBar;

// The editor page in a web view: loads the page with the note's text and
// settings, keeps the text binding equal to the page's text, pushes later
// changes and brings the page back when it stops painting or its content
// process ends. It also holds the find bar above the page.
class CodeMirrorEditorView : public QWidget {
    Q_OBJECT
public:
    explicit CodeMirrorEditorView(const CodeMirrorEditorInputs& inputs, QWidget* parent = nullptr);
    ~CodeMirrorEditorView() override;

    // The text binding: by default the view's own text; an owner that keeps
    // the text elsewhere sets the coordinator's readText/writeText.
    QString text() const { return m_text; }
    void setText(const QString& text);

    CodeMirrorEditorCoordinator* coordinator() const { return m_coordinator; }
    EditorBridge* bridge() const { return m_bridge; }
    QWebEngineView* webView() const { return m_webView; }
    TarvelAssetSchemeHandler* assetHandler() const { return m_assetHandler; }

    // The update cycle: folders, document key, content, settings, the
    // command request and the split pairing. A delivered command request is
    // cleared later (commandRequestCleared) if it is still the current one.
    void update(const CodeMirrorEditorInputs& inputs);
    const CodeMirrorEditorInputs& inputs() const { return m_inputs; }
    void focusEditor();
    TarvelNativeFindBar* findBar() const { return m_findBar; }
    void showNativeFind(const QString& query, const QString& replacement, bool showReplace);
    void closeNativeFind();
    void tearDown();

    // Loads the page again with the native text.
    void reloadPage();
    // Puts a new web view in place of the current one and loads the page.
    bool replaceWebView();

    const EditorRenderHealthPolicy& renderHealth() const { return m_coordinator->renderHealth.policy; }

    // The sidebar toggle of the window, when the host handles it (answers true).
    std::function<bool()> onSidebarToggle;
    // Forwards the window's sidebar toggle: the host's handler first, else
    // the window's own action named "toggleSidebar".
    void toggleSidebar();

    // The native context menu that is open, if any.
    QMenu* activeNativeContextMenu() const { return m_activeMenu; }

signals:
    void textChanged(const QString& text);
    void pageLoadFinished(bool ok);
    void renderRecoveryGaveUp();
    void commandRequestCleared(const QUuid& id);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWebEnginePage* makePage();
    void installPage(QWebEnginePage* page);
    void loadPage();
    void pageLoaded(QWebEnginePage* page, bool ok);
    void processTerminated(QWebEnginePage* page);
    void runNativeFind(const QString& command);
    void showNativeContextMenu(const QJsonObject& request);
    void beginFilePromiseDrag(const EditorFileDragRequest& request);
    bool isWebViewVisible() const;
    void applyFindBarHeight();
    bool refreshCompositing(std::function<void()> done);

    CodeMirrorEditorInputs m_inputs;
    QString m_text;
    QWebEngineProfile* m_profile = nullptr;
    QWebEnginePage* m_page = nullptr;
    QWebEngineView* m_webView = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QWebChannel* m_channel = nullptr;
    EditorBridge* m_bridge = nullptr;
    TarvelAssetSchemeHandler* m_assetHandler = nullptr;
    CodeMirrorEditorCoordinator* m_coordinator = nullptr;
    TarvelNativeFindBar* m_findBar = nullptr;
    QPointer<QMenu> m_activeMenu;
    bool m_menuChoseAction = false;
    bool m_dragActive = false;
    bool m_launched = false;
    bool m_isTornDown = false;
};
