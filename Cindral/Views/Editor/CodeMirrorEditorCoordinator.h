#pragma once

#include "Views/Editor/EditorPageCommand.h"
#include "Views/Editor/EditorPagePayloads.h"

#include "Editor/RevisionedTextBuffer.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QStringList>

class QTimer;

#include <functional>
#include <optional>

class TarvelAssetSchemeHandler;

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

    EditorCoordinatorCallbacks callbacks;
    EditorPlatformActions platform;
    PageCall pageCall;
    TarvelAssetSchemeHandler* assetHandler = nullptr;
    CodeMirrorPaneRole paneRole = CodeMirrorPaneRole::single;

    // Document identity.
    void setDocumentKey(const std::optional<QString>& key);
    const std::optional<QString>& documentKey() const { return m_documentKey; }

    // Records what the first-load document carries and returns its inputs.
    EditorPagePayloads::LaunchInputs prepareLaunch(const EditorPageSettings& settings);
    // The page finished loading: pushes what it still lacks.
    void pageDidFinishLoad(const EditorPageSettings& settings);
    // The page's content process ended: the page is gone, the text is kept.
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

signals:
    void contentReady(const QString& documentToken);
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
    quint64 m_bridgeBytesPosted = 0;
    quint64 m_fullDocumentPosts = 0;
};
