#pragma once

#include "Views/Editor/EditorPageCommand.h"
#include "Views/Editor/EditorPagePayloads.h"
#include "Views/Editor/EditorRenderHealthController.h"
#include "Views/Editor/SplitScrollSync.h"

#include "Editor/RevisionedTextBuffer.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUuid>

class QTimer;

#include <functional>
#include <memory>
#include <optional>

class TarvelAssetSchemeHandler;

// A note's scroll position as the page reports it: the block at the top
// edge and how far it is scrolled past.
struct EditorScrollAnchor {
    double position = 0;
    double fraction = 0;
    bool operator==(const EditorScrollAnchor&) const = default;
};

// What the note editor gives the editor view on every update.
struct CodeMirrorEditorInputs {
    std::optional<QString> documentKey;
    std::optional<qint64> textRevision;
    std::optional<QString> baseDirectory;
    std::optional<QString> vaultDirectory;
    EditorPageSettings settings;
    CodeMirrorPaneRole paneRole = CodeMirrorPaneRole::single;
    std::optional<EditorScrollAnchor> initialScrollAnchor;
    // The command binding: delivered once, then cleared (commandRequestCleared).
    std::optional<EditorPageCommand> commandRequest;
    // The assist result envelope: sent once per id.
    struct AssistResult {
        QUuid id;
        QJsonValue json;
    };
    std::optional<AssistResult> assistResult;
    // Both panes of a split editor get the same object.
    QPointer<SplitScrollSync> scrollSync;
};

// What the owner of an editor (the note editor, wired to the central store)
// hands the coordinator. Every callback is optional.
struct EditorCoordinatorCallbacks {
    // The text binding.
    std::function<QString()> readText;
    std::function<void(const QString&)> writeText;

    // Whole texts the page posts for a document it no longer shows. The page
    // names that document; it is only taken when `isOpenDocument` says an
    // editor tab shows it.
    std::function<bool(const QString& documentToken)> isOpenDocument;
    std::function<void(const QString& documentToken, const QString& text)> onCommitEditsForOtherDocument;

    std::function<void(const QString& documentToken)> onContentReady;
    std::function<void(const QString& documentToken)> onContentApplied;
    // A content push the page did not take; it is sent again on the next update.
    std::function<void(const QString& documentToken, const QString& error)> onContentPushFailed;
    std::function<void(qint64 from, qint64 to, const QString& selectedText)> onSelectionChange;
    std::function<void(double position, double fraction)> onScrollAnchor;
    std::function<void(bool focused)> onFocusChange;
    std::function<void(const QString& text)> onRecoverySnapshot;
    std::function<void(const TarvelEditorPresentationSettings&)> onPresentationSettingsChange;
    std::function<void(const QJsonObject& formatState)> onFormatStateChange;
    std::function<void(const QJsonObject& body)> onAssistRequest;

    std::function<void(const QString&)> createNote;
    std::function<void(const QString&)> openWikiLink;
    std::function<void(const QString&)> openNoteLink;
    std::function<void(const QString&)> onOpenNotePath;
    std::function<void(const QString&)> openTag;
    std::function<void(const QString&)> openTagNote;
    std::function<void(const QString& videoID, int startSeconds)> onPlayYouTube;
    std::function<void(const QString&)> onRenameInlineTitle;

    // Look-ups the page waits for.
    std::function<std::optional<QString>(const QString& target)> resolveEmbed;
    std::function<std::optional<QString>(const QString& target)> resolveNoteLink;
    std::function<std::optional<QJsonArray>(const QString& tag)> resolveTag;
    struct WikiLinkSuggestions {
        QStringList titles;
        bool recent = false;
    };
    std::function<WikiLinkSuggestions(const QString& query)> wikiLinkSuggestions;
    std::function<QStringList(const QString& query)> searchTags;
    std::function<std::optional<QJsonObject>(const QString& text)> resolveBaseView;
    std::function<void()> onImageSaved;

    // Called with the document key on every update that has one.
    std::function<void(const QString& documentKey)> onEditorUpdate;
    // Whether a save of the note is being written (recovery reloads wait).
    std::function<bool()> isSaveInFlight;
    // The current theme, asked on every update that brings none.
    std::function<std::optional<QJsonObject>()> resolveCurrentTheme;

    // Research citations: the request object travels as the page reads it
    // ("context": {"requestID", "editorSnapshot": {"documentKey", ...}}).
    std::function<bool(const QJsonObject& request)> validateResearchCitation;
    std::function<void(const EditorPageCommand& prepare, const std::optional<QJsonObject>& snapshot)>
        onResearchCitationPrepared;
    std::function<void(const QJsonObject& request, bool applied, const std::optional<QString>& document)>
        onResearchCitationResult;

    // Context-menu services on the selection (language or action name, range).
    std::function<void(const QString& language, MarkdownEditorTextRange range)> onContextualTranslation;
    std::function<void(const QString& action, MarkdownEditorTextRange range)> onContextualWritingAction;
};

// What render recovery asks of the view that holds the web view.
struct EditorRenderHost {
    // The web view is on screen and large enough to paint.
    std::function<bool()> isVisible;
    // Takes the web view out and puts it back; `done` runs when it is back.
    // Answers false when there was nothing to take out.
    std::function<bool(std::function<void()> done)> refreshCompositing;
    // Loads the page again into the current web view.
    std::function<void()> reloadPage;
    // Puts a new web view in the old one's place and loads the page into
    // it; false when that cannot be done.
    std::function<bool()> replaceWebView;
};

// An attachment the page asks to drag out of the editor, resolved to a file
// of the vault.
struct EditorFileDragRequest {
    QString file;
    QString scopeFolder; // the vault, else the note's folder
    QString markdown;
    QString displayName;
    double x = 0;
    double y = 0;
    bool operator==(const EditorFileDragRequest&) const = default;
};

// Platform actions of page messages, replaceable in tests.
struct EditorPlatformActions {
    std::function<void(const QUrl&)> openExternalUrl;
    std::function<void(const QString& text)> copyText;
    // Opens an attachment file in its default application.
    std::function<void(const QString& path)> openFile;
    // Shows the file in the file manager without running it.
    std::function<void(const QString& path)> revealFile;
    std::function<void(const QString& message, const QString& detail)> showAlert;
    // Gives the web view the keyboard focus of its window.
    std::function<void()> focusWebView;
    // Starts the drag of an attachment.
    std::function<void(const EditorFileDragRequest&)> beginFileDrag;
    // Lets the user choose a file of the kind ("image", "attachment",
    // "audio", "video"); nothing when cancelled.
    std::function<std::optional<QString>(const QString& kind)> chooseFile;
};

// Per-editor state and logic of the bridge to the editor page: the page
// messages, edit synchronisation into the native buffer, content and
// settings pushes. It talks to the page only through `pageCall`, which is
// unset while there is no web view.
class CodeMirrorEditorCoordinator : public QObject {
    Q_OBJECT
public:
    using CallCompletion = std::function<void(const QJsonValue& result, const QString& error)>;
    using PageCall = std::function<void(const QString& functionName, const QJsonArray& args, CallCompletion)>;

    explicit CodeMirrorEditorCoordinator(QObject* parent = nullptr);
    ~CodeMirrorEditorCoordinator() override;

    EditorCoordinatorCallbacks callbacks;
    EditorPlatformActions platform;
    PageCall pageCall;
    TarvelAssetSchemeHandler* assetHandler = nullptr;
    CodeMirrorPaneRole paneRole = CodeMirrorPaneRole::single;

    // Document identity.
    void setDocumentKey(const std::optional<QString>& key);
    const std::optional<QString>& documentKey() const { return m_documentKey; }

    EditorRenderHost renderHost;
    EditorRenderHealthController renderHealth;

    // The update cycle: copies the inputs and pushes what changed. Answers
    // the id of a command request it delivered; the caller clears its
    // request later if it still holds that id.
    std::optional<QUuid> update(const CodeMirrorEditorInputs& inputs, const QString& text);

    // Records what the first-load document carries and returns its inputs.
    EditorPagePayloads::LaunchInputs prepareLaunch(const EditorPageSettings& settings);
    // The page finished loading: pushes what it still lacks.
    void pageDidFinishLoad(const EditorPageSettings& settings);
    // The page's content process ended: the page is gone, the text is kept;
    // a reload follows unless terminations repeat too often.
    void pageProcessTerminated();

    void handleMessage(const QString& name, const QJsonValue& body);
    // A page message that waits for an answer; `reply` is called once.
    void handleRequest(const QString& name, const QJsonValue& body, std::function<void(const QJsonValue&)> reply);
    // Where pasted and dropped files go ("tarvel.attachments.folder").
    std::function<QString()> attachmentsFolderSetting;
    // How long a saved file waits for the page to keep it.
    int pendingFileTimeoutMs = 60000;
    QStringList pendingFileRequests() const { return m_pendingPastedImages.keys(); }

    // Content and settings.
    void pushContent(const QString& text, std::optional<qint64> hostRevision);
    void pushSettings(const EditorPageSettings& settings);

    // Sends a command once; answers its id when it was consumed (the caller
    // then clears its request), nothing while the page is not loaded.
    std::optional<QUuid> deliverCommand(const EditorPageCommand& command);

    // Asks the page to commit a pending table edit and hands back its text.
    void flushPendingTableEdits(std::function<void(bool flushed)> completion);
    // The hand-off of a document whose table edits the page still holds:
    // true when the page's text (or, without a page, the recovery text) was adopted.
    void flushTableHandoff(const QString& documentKey, std::function<void(bool adopted)> completion);
    void syncTableFlushRegistration(bool activate);
    void setTableHandoffPending(bool pending, const QString& documentKey);
    const QUuid& flushToken() const { return m_flushToken; }

    void focusEditor();
    bool autofocus() const { return m_autofocus; }

    // Appearance: the desktop's colours or accessibility options changed,
    // or a window was (de)activated; or the application's own appearance.
    void systemAppearanceDidChange();
    void appearanceDidChange();
    void reapplyTheme();

    // Split panes and scrolling.
    void pushSyncScroll();
    void applySplitScroll(const QString& documentToken, double position, double anchor);
    void runPendingSplitScroll();
    void applySplitTaskToggle(double position, bool checked);
    void restorePendingScrollAnchor();
    const QPointer<SplitScrollSync>& scrollSync() const { return m_scrollSync; }
    bool splitScrollInFlight() const { return m_splitScrollEvaluationInFlight; }

    // A generated PNG for the document `documentKey` (as it was when asked):
    // saved in the attachment folder and placed after the selection; the
    // file is removed again when the page does not place it.
    void insertGeneratedImage(const QByteArray& png, const QString& conceptText, const std::optional<QString>& documentKey);

    // Selection replacement from a native menu (spelling guesses).
    void replaceNativeSelection(qint64 location, qint64 length, const QString& text);

    // Render health.
    void startRenderHealthMonitoring();
    void stopRenderHealthMonitoring();
    void beginStallEpisode(double duration);
    void performRenderHealthAction(const EditorRenderHealthAction& action);
    void probeEditorRendering();
    void handleRenderProbeResult(EditorRenderProbeResult result);
    void performRecoveryStep(EditorRenderRecoveryStep step);
    void continueRecoveryWhenSaveSettles(EditorRenderRecoveryStep step, double waited);
    // The page finished loading after a recovery reload or replacement.
    void renderRecoveryLoadDidFinish();
    static EditorRenderProbeResult renderProbeResult(const QJsonValue& answer, const QString& error);
    // Secures the newest text before the page is reloaded or replaced; the
    // continuation runs once.
    void captureTextBeforeRecovery(std::function<void()> then);

    void tearDown();

    bool isLoaded() const { return m_isLoaded; }
    bool isTornDown() const { return m_isTornDown; }
    const cindral::RevisionedTextBuffer& primaryTextBuffer() const { return m_primaryTextBuffer; }
    bool checkpointResyncPending() const { return m_checkpointResyncPending; }
    const QString& recoveryText() const { return m_recoveryText; }
    const QString& lastPushedToJS() const { return m_lastPushedToJS; }
    std::optional<MarkdownEditorTextRange> lastKnownSelection() const { return m_lastKnownSelection; }
    bool editorHadFocus() const { return m_editorHadFocus; }
    bool tableHandoffPending() const { return m_tableHandoffPending; }
    quint64 bridgeBytesPosted() const { return m_bridgeBytesPosted; }
    quint64 fullDocumentPosts() const { return m_fullDocumentPosts; }

    // Text adoption: the page holds `text` for the shown document.
    void adoptText(const QString& text);
    // Adopts the recovery copy the page last reported, when it belongs to the
    // shown document and the editor is editable.
    bool adoptRecoveryBuffer();

    quint64 nativeFindGeneration() const { return m_nativeFindGeneration; }
    quint64 nextNativeFindGeneration() { return ++m_nativeFindGeneration; }

signals:
    void contentReady(const QString& documentToken);
    // The page ended: a native menu it opened must close.
    void pageWentAway();
    // Terminations repeated too often: the text is kept, the page is not reloaded.
    void renderRecoveryGaveUp();
    // The page asks for the find bar (query, replacement, whether to show replace).
    void nativeFindRequested(const QString& query, const QString& replacement, bool showReplace);
    // The page asks for a native context menu for the shown document.
    void nativeContextMenuRequested(const QJsonObject& request);

private:
    void handleChange(const QJsonValue& body);
    void handleDelta(const QJsonObject& body);
    void requestCheckpoint();
    void provideMermaidLibraryIfNeeded(const QString& text);
    void call(const QString& functionName, const QJsonArray& args, CallCompletion completion = {});
    void pushSetting(const QString& functionName, const QJsonArray& args);
    void resetPrimaryBuffer(const QString& text);
    bool isCurrentDocument(const QJsonObject& body) const;
    void openAttachment(const QString& target);
    void recordPendingFile(const QString& requestID, const QString& path);
    void dropPendingFile(const QString& requestID, bool deleteFile);
    void pushResolvedTheme(const QJsonObject& theme);
    void chooseAndCopyFile(const QString& kind, const QString& requestID, std::function<void(const QJsonValue&)> reply);
    void pushAssistResult(const std::optional<CodeMirrorEditorInputs::AssistResult>& result);
    void adoptRecoveryTextForHandoff(const QString& documentKey);
    void deliverResearchCitation(const EditorPageCommand& command);
    void prepareResearchCitation(const EditorPageCommand& command);
    void takeRecoveryFetchResult(const std::shared_ptr<bool>& fired, const std::optional<QString>& key,
                                 const std::optional<QString>& text, const std::function<void()>& then);
    void applyRecoveryStep(EditorRenderRecoveryStep step);
    void endEpisodeFor(bool wasOpen);

    std::optional<QString> m_documentKey;
    std::optional<QString> m_lastSyncedDocumentKey;
    std::optional<QString> m_primaryDocumentKey;
    std::optional<QString> m_recoveryDocumentKey;
    std::optional<QString> m_contentReadyDocumentKey;
    QString m_lastPushedToJS;
    QString m_recoveryText;
    std::optional<QString> m_lastAdoptedRecoveryText;
    cindral::RevisionedTextBuffer m_primaryTextBuffer;
    bool m_checkpointResyncPending = false;
    std::optional<qint64> m_lastObservedHostRevision;
    bool m_isLoaded = false;
    bool m_isTornDown = false;
    bool m_isReadOnly = false;
    bool m_autofocus = false;
    bool m_mermaidInjected = false;
    bool m_mermaidScanArmed = true;
    bool m_tableHandoffPending = false;
    bool m_editorHadFocus = false;
    quint64 m_tableHandoffGeneration = 0;
    std::optional<QUuid> m_lastHandledCommandID;
    std::optional<MarkdownEditorTextRange> m_initialSelection;
    std::optional<MarkdownEditorTextRange> m_lastKnownSelection;
    TarvelEditorPresentationSettings m_presentationSettings;
    QHash<QString, QJsonArray> m_lastPushed;
    QHash<QString, QString> m_pendingPastedImages;
    QHash<QString, QTimer*> m_pendingImageCleanupTimers;
    QUuid m_flushToken = QUuid::createUuid();
    std::optional<EditorScrollAnchor> m_lastKnownScrollAnchor;
    std::optional<QString> m_lastKnownScrollAnchorKey;
    bool m_hasLaunched = false;
    std::optional<QJsonObject> m_pendingResolvedTheme;
    std::optional<QUuid> m_lastHandledAssistResultID;
    std::optional<EditorScrollAnchor> m_pendingScrollAnchor;
    QPointer<SplitScrollSync> m_scrollSync;
    std::optional<bool> m_lastPushedSyncScroll;
    struct SplitScrollTarget {
        double position = 0;
        double anchor = 0;
        QString documentToken;
    };
    std::optional<SplitScrollTarget> m_pendingSplitScrollTarget;
    bool m_splitScrollEvaluationInFlight = false;
    quint64 m_nativeFindGeneration = 0;
    EditorPageSettings m_pendingSettings;
    bool m_monitorConnected = false;
    quint64 m_bridgeBytesPosted = 0;
    quint64 m_fullDocumentPosts = 0;
};
