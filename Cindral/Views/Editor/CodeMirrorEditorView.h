#pragma once

#include "Views/Editor/CodeMirrorEditorCoordinator.h"
#include "Views/Editor/EditorPagePayloads.h"
#include "Views/Editor/EditorRenderHealthPolicy.h"

#include <QElapsedTimer>

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class EditorBridge;
class QWebChannel;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;
class TarvelAssetSchemeHandler;
class TarvelNativeFindBar;

// What the note editor gives the editor view on every update.
struct CodeMirrorEditorInputs {
    std::optional<QString> documentKey;
    std::optional<qint64> textRevision;
    std::optional<QString> baseDirectory;
    std::optional<QString> vaultDirectory;
    EditorPageSettings settings;
    CodeMirrorPaneRole paneRole = CodeMirrorPaneRole::single;
};

// The editor page in a web view: loads the page with the note's text and
// settings, keeps the text binding equal to the page's text, pushes later
// changes and brings the page back when its content process ends.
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

    // The update cycle: document key, folders, content and settings.
    void update(const CodeMirrorEditorInputs& inputs);
    void focusEditor();
    TarvelNativeFindBar* findBar() const { return m_findBar; }
    void showNativeFind(const QString& query, const QString& replacement, bool showReplace);
    void closeNativeFind();
    void tearDown();

    // Loads the page again with the native text.
    void reloadPage();

    const EditorRenderHealthPolicy& renderHealth() const { return m_renderHealth; }

signals:
    void textChanged(const QString& text);
    void pageLoadFinished(bool ok);
    void renderRecoveryGaveUp();

private:
    void loadPage();
    void pageLoaded(bool ok);
    void processTerminated();
    void runNativeFind(const QString& command);
    void showNativeContextMenu(const QJsonObject& request);

    CodeMirrorEditorInputs m_inputs;
    QString m_text;
    QWebEngineProfile* m_profile = nullptr;
    QWebEnginePage* m_page = nullptr;
    QWebEngineView* m_webView = nullptr;
    QWebChannel* m_channel = nullptr;
    EditorBridge* m_bridge = nullptr;
    TarvelAssetSchemeHandler* m_assetHandler = nullptr;
    CodeMirrorEditorCoordinator* m_coordinator = nullptr;
    TarvelNativeFindBar* m_findBar = nullptr;
    quint64 m_nativeFindGeneration = 0;
    EditorRenderHealthPolicy m_renderHealth;
    QElapsedTimer m_clock;
    bool m_awaitingRecoveryLoad = false;
    bool m_isTornDown = false;
};
