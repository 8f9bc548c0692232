#include "Views/Editor/CodeMirrorEditorCoordinator.h"

#include "Views/Editor/EditorAttachmentOpening.h"
#include "Views/Editor/EditorBundle.h"
#include "Views/Editor/EditorGeneratedImages.h"
#include "Views/Editor/EditorLogging.h"
#include "Views/Editor/SplitScrollSync.h"
#include "Views/Editor/TarvelAssetSchemeHandler.h"
#include "Views/Editor/TarvelEditorTableFlushCenter.h"
#include "Views/Editor/TarvelMainThreadStallMonitor.h"

#include "Services/EditorAttachmentSaving.h"

#include "Vault/AttachmentInsertion.h"
#include "Vault/VaultPathContainment.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QPointer>
#include <QJsonDocument>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QUrl>

#include <cmath>
#include <limits>

namespace {

const QString kTransformMode = QStringLiteral("transform");

std::optional<qint64> integerValue(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    return static_cast<qint64>(value.toDouble());
}

QString describe(const EditorRenderHealthAction& action)
{
    switch (action.kind) {
    case EditorRenderHealthAction::Kind::none:
        return QStringLiteral("none");
    case EditorRenderHealthAction::Kind::giveUp:
        return QStringLiteral("giveUp");
    case EditorRenderHealthAction::Kind::probe:
        return QStringLiteral("probe(after: %1)").arg(action.delay);
    case EditorRenderHealthAction::Kind::recover:
        return QStringLiteral("recover(%1)").arg(toString(action.step));
    }
    return {};
}

QString describe(EditorRenderProbeResult result)
{
    switch (result) {
    case EditorRenderProbeResult::painted:
        return QStringLiteral("painted");
    case EditorRenderProbeResult::framesStalled:
        return QStringLiteral("framesStalled");
    case EditorRenderProbeResult::documentHidden:
        return QStringLiteral("documentHidden");
    case EditorRenderProbeResult::notVisible:
        return QStringLiteral("notVisible");
    case EditorRenderProbeResult::notLoaded:
        return QStringLiteral("notLoaded");
    case EditorRenderProbeResult::unresponsive:
        return QStringLiteral("unresponsive");
    }
    return {};
}

QString describe(const std::optional<EditorRenderHealthPolicy::EpisodeTrigger>& trigger)
{
    if (!trigger)
        return QStringLiteral("none");
    return *trigger == EditorRenderHealthPolicy::EpisodeTrigger::mainThreadStall ? QStringLiteral("mainThreadStall")
                                                                               : QStringLiteral("processTerminated");
}

const QString kFlushAndGetContent = QStringLiteral("flushAndGetContent");

} // namespace

CodeMirrorEditorCoordinator::CodeMirrorEditorCoordinator(QObject* parent)
    : QObject(parent)
{
}

CodeMirrorEditorCoordinator::~CodeMirrorEditorCoordinator()
{
    stopRenderHealthMonitoring();
    TarvelEditorTableFlushCenter::unregister(m_flushToken);
}

void CodeMirrorEditorCoordinator::call(const QString& functionName, const QJsonArray& args, CallCompletion completion)
{
    if (!pageCall) {
        if (completion)
            completion(QJsonValue(), QStringLiteral("no web view"));
        return;
    }
    pageCall(functionName, args, std::move(completion));
}

void CodeMirrorEditorCoordinator::setDocumentKey(const std::optional<QString>& key)
{
    const bool same = key == m_documentKey;
    m_documentKey = key;
    if (same)
        return;
    ++m_tableHandoffGeneration;
    m_tableHandoffPending = false;
    TarvelEditorTableFlushCenter::removeHandoff(m_flushToken);
}

bool CodeMirrorEditorCoordinator::isCurrentDocument(const QJsonObject& body) const
{
    const QJsonValue token = body.value(QStringLiteral("documentToken"));
    return (token.isString() ? token.toString() : QString()) == m_documentKey.value_or(QString());
}

void CodeMirrorEditorCoordinator::resetPrimaryBuffer(const QString& text)
{
    // The page keeps the note's own line breaks; so does the buffer.
    m_primaryTextBuffer.reset(text, 0);
    m_primaryDocumentKey = m_documentKey;
    m_checkpointResyncPending = false;
}

EditorPagePayloads::LaunchInputs CodeMirrorEditorCoordinator::prepareLaunch(const EditorPageSettings& settings)
{
    const QString text = callbacks.readText ? callbacks.readText() : QString();
    // A page loaded again for the document it showed comes back where the
    // user was: selection, scroll position and focus.
    EditorPageSettings launchSettings = settings;
    const bool reload = m_hasLaunched && m_lastSyncedDocumentKey == m_documentKey && m_recoveryDocumentKey == m_documentKey;
    if (reload) {
        if (m_lastKnownSelection)
            launchSettings.initialSelection = m_lastKnownSelection;
        if (m_editorHadFocus && !settings.isReadOnly)
            launchSettings.autofocus = true;
        if (m_lastKnownScrollAnchor && m_lastKnownScrollAnchorKey == m_documentKey)
            m_pendingScrollAnchor = m_lastKnownScrollAnchor;
    }
    m_hasLaunched = true;
    m_isLoaded = false;
    m_pendingSettings = settings;
    m_isReadOnly = settings.isReadOnly;
    m_autofocus = settings.autofocus && !settings.isReadOnly;
    m_initialSelection = settings.initialSelection;
    m_lastKnownSelection = launchSettings.initialSelection;
    m_presentationSettings = settings.presentationSettings;
    m_lastPushedToJS = text;
    m_lastSyncedDocumentKey = m_documentKey;
    m_recoveryText = text;
    m_recoveryDocumentKey = m_documentKey;
    resetPrimaryBuffer(text);

    EditorPagePayloads::LaunchInputs inputs;
    inputs.text = text;
    inputs.settings = launchSettings;
    inputs.documentKey = m_documentKey;
    inputs.paneRole = paneRole;
    inputs.remoteImages = false;
    inputs.bundleVersion = EditorBundle::version();
    inputs.launch = EditorPagePayloads::launchArguments(
        QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList());
    if (text.contains(QLatin1String("```mermaid")))
        inputs.mermaidLibrary = EditorBundle::diagramLibrarySource();
    m_mermaidInjected = inputs.mermaidLibrary.has_value();
    m_mermaidScanArmed = !m_mermaidInjected;

    // What the launch document carries counts as pushed.
    m_lastPushed.clear();
    m_lastPushedSyncScroll.reset();
    m_lastPushed.insert(QStringLiteral("setDark"), QJsonArray{settings.isDark});
    m_lastPushed.insert(QStringLiteral("setAccentColors"), QJsonArray{settings.accentHex, settings.onAccentHex});
    // The page starts with the selection toolbar on.
    m_lastPushed.insert(QStringLiteral("setSelectionToolbarEnabled"), QJsonArray{true});
    m_lastPushed.insert(QStringLiteral("setLivePreview"), QJsonArray{settings.livePreview});
    m_lastPushed.insert(QStringLiteral("setReadOnly"), QJsonArray{settings.isReadOnly});
    m_lastPushed.insert(QStringLiteral("setFocusMode"), QJsonArray{settings.focusConfiguration});
    m_lastPushed.insert(QStringLiteral("setRemoteImagesEnabled"), QJsonArray{false});
    m_lastPushed.insert(QStringLiteral("setPaperStyle"), QJsonArray{settings.paperColorHex});
    m_lastPushed.insert(QStringLiteral("setContentColor"), QJsonArray{settings.contentColorHex});
    m_lastPushed.insert(QStringLiteral("setImprintAppearance"),
                        QJsonArray{settings.surfaceColorHex, settings.lineColorHex, settings.displayFontFamilyCSS});
    m_lastPushed.insert(QStringLiteral("setFontSize"), QJsonArray{settings.fontSize});
    m_lastPushed.insert(QStringLiteral("setFontFamily"), QJsonArray{settings.fontFamilyCSS});
    m_lastPushed.insert(QStringLiteral("setLineHeight"), QJsonArray{settings.lineHeight});
    m_lastPushed.insert(QStringLiteral("setSmartTypography"), QJsonArray{settings.smartTypography});
    m_lastPushed.insert(QStringLiteral("setPresentationSettings"), QJsonArray{settings.presentationSettings.toJson()});
    m_lastPushed.insert(QStringLiteral("setTypeSettings"), QJsonArray{settings.typeSettings.toJson()});
    m_lastPushed.insert(QStringLiteral("setListNestingGuides"), QJsonArray{settings.listNestingGuides});
    m_lastPushed.insert(QStringLiteral("setRevealInlineSyntax"), QJsonArray{settings.revealInlineSyntax});
    m_lastPushed.insert(QStringLiteral("setCitations"), QJsonArray{settings.citationsJSON});
    m_lastPushed.insert(QStringLiteral("setFrontmatterVocabulary"), QJsonArray{settings.frontmatterVocabularyJSON});
    m_lastPushed.insert(QStringLiteral("setLintDiagnostics"), QJsonArray{settings.lintDiagnosticsJSON});
    m_lastPushed.insert(QStringLiteral("setSystemAppearance"), QJsonArray{EditorPagePayloads::systemAppearance()});
    if (settings.inlineTitleText)
        m_lastPushed.insert(QStringLiteral("setInlineTitle"), QJsonArray{*settings.inlineTitleText});
    else
        m_lastPushed.insert(QStringLiteral("setInlineTitle"), QJsonArray{QJsonValue(QJsonValue::Null)});
    return inputs;
}

void CodeMirrorEditorCoordinator::pageDidFinishLoad(const EditorPageSettings& settings)
{
    if (m_isTornDown)
        return;
    ++m_tableHandoffGeneration;
    m_isLoaded = true;
    // The theme is sent again whatever was sent before the load.
    m_lastPushed.remove(QStringLiteral("setResolvedTheme"));
    if (callbacks.resolveCurrentTheme) {
        if (const auto theme = callbacks.resolveCurrentTheme())
            pushResolvedTheme(*theme);
    } else if (m_pendingResolvedTheme) {
        pushResolvedTheme(*m_pendingResolvedTheme);
    }
    pushSettings(settings);
    // A switch made while the page loaded is pushed now.
    const QString text = callbacks.readText ? callbacks.readText() : QString();
    if (text != m_lastPushedToJS || m_documentKey != m_lastSyncedDocumentKey)
        pushContent(text, std::nullopt);
    pushSyncScroll();
    restorePendingScrollAnchor();
    syncTableFlushRegistration(true);
    if (m_autofocus)
        focusEditor();
    renderRecoveryLoadDidFinish();
}

void CodeMirrorEditorCoordinator::pageProcessTerminated()
{
    if (m_isTornDown)
        return;
    m_isLoaded = false;
    renderHealth.awaitingRecoveryLoad = false;
    ++renderHealth.probeGeneration;
    ++m_nativeFindGeneration;
    m_lastPushedSyncScroll.reset();
    m_splitScrollEvaluationInFlight = false;
    emit pageWentAway();
    const bool adopted = adoptRecoveryBuffer();
    const auto action = renderHealth.policy.handleProcessTermination(renderHealth.now());
    const QString current = callbacks.readText ? callbacks.readText() : QString();
    qCCritical(lcEditorRenderRecovery).noquote()
        << "webContentProcessTerminated document=" << EditorLogging::documentKey(m_documentKey)
        << "adoptedRecoveryBuffer=" << adopted << "bufferUTF16=" << current.size() << "action=" << describe(action);
    if (action.kind == EditorRenderHealthAction::Kind::recover && action.step == EditorRenderRecoveryStep::reloadPage) {
        continueRecoveryWhenSaveSettles(EditorRenderRecoveryStep::reloadPage, 0);
    } else if (action.kind == EditorRenderHealthAction::Kind::giveUp) {
        ++renderHealth.gaveUpEpisodes;
        qCCritical(lcCodeMirror) << "Web content process terminated repeatedly; preserving the recovery buffer "
                                    "without entering a reload loop.";
        emit renderRecoveryGaveUp();
    }
}

bool CodeMirrorEditorCoordinator::adoptRecoveryBuffer()
{
    m_tableHandoffPending = false;
    TarvelEditorTableFlushCenter::removeHandoff(m_flushToken);
    if (m_isReadOnly || m_recoveryDocumentKey != m_documentKey)
        return false;
    m_lastAdoptedRecoveryText = m_recoveryText;
    const QString current = callbacks.readText ? callbacks.readText() : QString();
    if (current == m_recoveryText)
        return false;
    if (callbacks.writeText)
        callbacks.writeText(m_recoveryText);
    return true;
}

// ---- Page messages ----

void CodeMirrorEditorCoordinator::handleMessage(const QString& name, const QJsonValue& body)
{
    if (m_isTornDown)
        return;
    const QJsonObject object = body.toObject();
    const auto text = [&]() -> std::optional<QString> {
        if (!body.isString())
            return std::nullopt;
        return body.toString();
    };
    const auto forward = [&](const std::function<void(const QString&)>& callback) {
        if (const auto value = text(); value && callback)
            callback(*value);
    };

    if (name == QLatin1String("tarvelCMChange")) {
        handleChange(body);
    } else if (name == QLatin1String("tarvelCMScroll")) {
        if (!body.isObject() || !object.value(QStringLiteral("documentToken")).isString() || !isCurrentDocument(object))
            return;
        const QJsonValue pos = object.value(QStringLiteral("pos"));
        if (!pos.isDouble())
            return;
        const double anchor = object.value(QStringLiteral("anchor")).toDouble(0.5);
        m_lastKnownScrollAnchor = EditorScrollAnchor{pos.toDouble(), anchor};
        m_lastKnownScrollAnchorKey = m_documentKey;
        if (callbacks.onScrollAnchor)
            callbacks.onScrollAnchor(pos.toDouble(), anchor);
        if (object.value(QStringLiteral("sync")).toBool(false) && m_scrollSync)
            m_scrollSync->forwardScroll(object.value(QStringLiteral("documentToken")).toString(), paneRole,
                                        pos.toDouble(), anchor);
    } else if (name == QLatin1String("tarvelCMSplitTaskToggle")) {
        // Only a preview pane of a split editor toggles tasks, in its source.
        const QJsonValue from = object.value(QStringLiteral("from"));
        if (paneRole != CodeMirrorPaneRole::preview || !from.isDouble() || !m_scrollSync)
            return;
        if (CodeMirrorEditorCoordinator* source = m_scrollSync->sourceCoordinator)
            source->applySplitTaskToggle(from.toDouble(), object.value(QStringLiteral("checked")).toBool(true));
    } else if (name == QLatin1String("tarvelCMCreateNote")) {
        forward(callbacks.createNote);
    } else if (name == QLatin1String("tarvelCMOpenWikiLink")) {
        forward(callbacks.openWikiLink);
    } else if (name == QLatin1String("tarvelCMOpenNoteLink")) {
        forward(callbacks.openNoteLink);
    } else if (name == QLatin1String("tarvelCMOpenAttachment")) {
        if (const auto target = text())
            openAttachment(*target);
    } else if (name == QLatin1String("tarvelCMOpenExternalLink")) {
        const auto target = text();
        if (!target)
            return;
        const QUrl url(*target);
        const QString scheme = url.scheme().toLower();
        if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && platform.openExternalUrl)
            platform.openExternalUrl(url);
    } else if (name == QLatin1String("tarvelCMCopyText")) {
        if (const auto value = text(); value && platform.copyText)
            platform.copyText(*value);
    } else if (name == QLatin1String("tarvelCMOpenNotePath")) {
        forward(callbacks.onOpenNotePath);
    } else if (name == QLatin1String("tarvelCMOpenTag")) {
        forward(callbacks.openTag);
    } else if (name == QLatin1String("tarvelCMOpenTagNote")) {
        forward(callbacks.openTagNote);
    } else if (name == QLatin1String("tarvelCMPlayYouTube")) {
        static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{11}$"));
        const QString id = object.value(QStringLiteral("id")).toString();
        if (!pattern.match(id).hasMatch() || !callbacks.onPlayYouTube)
            return;
        const qint64 start = integerValue(object.value(QStringLiteral("start"))).value_or(0);
        callbacks.onPlayYouTube(id, start > 0 ? static_cast<int>(start) : 0);
    } else if (name == QLatin1String("tarvelCMRenameInlineTitle")) {
        const QJsonValue title = object.value(QStringLiteral("title"));
        if (!title.isString() || title.toString().trimmed().isEmpty() || !isCurrentDocument(object))
            return;
        if (callbacks.onRenameInlineTitle)
            callbacks.onRenameInlineTitle(title.toString());
    } else if (name == QLatin1String("tarvelCMSelectionChanged")) {
        if (!body.isObject() || !isCurrentDocument(object))
            return;
        const QJsonValue format = object.value(QStringLiteral("formatState"));
        if (format.isObject() && callbacks.onFormatStateChange)
            callbacks.onFormatStateChange(format.toObject());
        if (object.value(QStringLiteral("formatOnly")).toBool(false))
            return;
        const auto from = integerValue(object.value(QStringLiteral("from")));
        const auto to = integerValue(object.value(QStringLiteral("to")));
        if (!from || !to)
            return;
        m_lastKnownSelection = MarkdownEditorTextRange{std::min(*from, *to), std::abs(*to - *from)};
        if (callbacks.onSelectionChange)
            callbacks.onSelectionChange(*from, *to, object.value(QStringLiteral("text")).toString());
    } else if (name == QLatin1String("tarvelCMAssist")) {
        if (!body.isObject() || !isCurrentDocument(object))
            return;
        // Image generation has no provider here; every other verb goes to the owner.
        if (object.value(QStringLiteral("verb")).toString() != QLatin1String("generateImage") && callbacks.onAssistRequest)
            callbacks.onAssistRequest(object);
    } else if (name == QLatin1String("tarvelCMContentReady")) {
        if (!body.isObject())
            return;
        const QJsonValue timing = object.value(QStringLiteral("loadTiming"));
        if (timing.isObject())
            qCInfo(lcEditorBridge).noquote() << "contentReady loadTiming="
                                             << QJsonDocument(timing.toObject()).toJson(QJsonDocument::Compact);
        const QString token = object.value(QStringLiteral("documentToken")).toString();
        if (token.isEmpty() || !isCurrentDocument(object))
            return;
        m_contentReadyDocumentKey = token;
        emit contentReady(token);
        if (callbacks.onContentReady)
            callbacks.onContentReady(token);
    } else if (name == QLatin1String("tarvelCMFocusChanged")) {
        if (!body.isObject() || !isCurrentDocument(object))
            return;
        m_editorHadFocus = object.value(QStringLiteral("focused")).toBool(false);
        if (m_editorHadFocus)
            syncTableFlushRegistration(true);
        if (callbacks.onFocusChange)
            callbacks.onFocusChange(m_editorHadFocus);
    } else if (name == QLatin1String("tarvelCMPresentationSettingsChanged")) {
        const QJsonValue wrapping = object.value(QStringLiteral("codeWrapping"));
        if (!wrapping.isBool())
            return;
        m_presentationSettings.codeWrapping = wrapping.toBool();
        m_lastPushed.insert(QStringLiteral("setPresentationSettings"), QJsonArray{m_presentationSettings.toJson()});
        if (callbacks.onPresentationSettingsChange)
            callbacks.onPresentationSettingsChange(m_presentationSettings);
    } else if (name == QLatin1String("tarvelCMRecoveryDelta")) {
        if (!body.isObject() || !isCurrentDocument(object) || m_recoveryDocumentKey != m_documentKey)
            return;
        QString copy = m_recoveryText;
        const QJsonValue changes = object.value(QStringLiteral("changes"));
        if (!changes.isArray())
            return;
        struct Piece {
            qint64 from, to;
            QString insert;
        };
        QList<Piece> pieces;
        for (const QJsonValue& entry : changes.toArray()) {
            const QJsonObject change = entry.toObject();
            const auto from = integerValue(change.value(QStringLiteral("from")));
            const auto to = integerValue(change.value(QStringLiteral("to")));
            const QJsonValue insert = change.value(QStringLiteral("insert"));
            if (!from || !to || !insert.isString() || *from < 0 || *from > *to || *to > copy.size())
                return;
            pieces.append({*from, *to, insert.toString()});
        }
        std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.from < b.from; });
        for (qsizetype i = 1; i < pieces.size(); ++i) {
            if (pieces[i].from < pieces[i - 1].to)
                return;
        }
        for (auto it = pieces.crbegin(); it != pieces.crend(); ++it)
            copy.replace(it->from, it->to - it->from, it->insert);
        m_recoveryText = copy;
    } else if (name == QLatin1String("tarvelCMRecoverySnapshot")) {
        const QJsonValue snapshot = object.value(QStringLiteral("text"));
        if (!snapshot.isString() || !isCurrentDocument(object))
            return;
        m_recoveryText = snapshot.toString();
        m_recoveryDocumentKey = m_documentKey;
        if (callbacks.onRecoverySnapshot)
            callbacks.onRecoverySnapshot(m_recoveryText);
    } else if (name == QLatin1String("tarvelCMTableHandoffPending")) {
        const QJsonValue pending = object.value(QStringLiteral("pending"));
        if (!pending.isBool() || !isCurrentDocument(object))
            return;
        const QJsonValue recovery = object.value(QStringLiteral("recoveryText"));
        if (pending.toBool() && recovery.isString()) {
            m_recoveryText = recovery.toString();
            m_recoveryDocumentKey = m_documentKey;
            if (callbacks.onRecoverySnapshot)
                callbacks.onRecoverySnapshot(m_recoveryText);
        }
        setTableHandoffPending(pending.toBool(), object.value(QStringLiteral("documentToken")).toString());
    } else if (name == QLatin1String("tarvelCMNativeFind")) {
        if (!body.isObject() || !object.value(QStringLiteral("documentToken")).isString() || !isCurrentDocument(object))
            return;
        emit nativeFindRequested(object.value(QStringLiteral("query")).toString(),
                                 object.value(QStringLiteral("replacement")).toString(),
                                 object.value(QStringLiteral("showReplace")).toBool(false));
    } else if (name == QLatin1String("tarvelCMNativeContextMenu")) {
        if (!object.value(QStringLiteral("menuID")).isString() || !object.value(QStringLiteral("items")).isArray()
            || !object.value(QStringLiteral("documentToken")).isString() || !isCurrentDocument(object))
            return;
        emit nativeContextMenuRequested(object);
    } else if (name == QLatin1String("tarvelCMBeginFilePromise")) {
        const QJsonValue source = object.value(QStringLiteral("source"));
        const QJsonValue markdown = object.value(QStringLiteral("markdown"));
        if (!object.value(QStringLiteral("documentToken")).isString() || !isCurrentDocument(object)
            || !source.isString() || source.toString().isEmpty() || !markdown.isString()
            || markdown.toString().isEmpty() || !platform.beginFileDrag)
            return;
        const std::optional<QString> noteDirectory = assetHandler ? assetHandler->baseDirectory : std::nullopt;
        const std::optional<QString> vaultDirectory = assetHandler ? assetHandler->vaultDirectory : std::nullopt;
        const auto file = cindral::AttachmentInsertion::resolve(source.toString(), noteDirectory, vaultDirectory);
        const std::optional<QString> scope = vaultDirectory ? vaultDirectory : noteDirectory;
        if (!file || !scope)
            return;
        const QString shown = object.value(QStringLiteral("displayName")).toString();
        platform.beginFileDrag({*file, *scope, markdown.toString(),
                                shown.trimmed().isEmpty() ? QFileInfo(*file).fileName() : shown,
                                object.value(QStringLiteral("x")).toDouble(0), object.value(QStringLiteral("y")).toDouble(0)});
    } else if (name == QLatin1String("tarvelCMCommitImage")) {
        const QJsonValue id = object.value(QStringLiteral("requestID"));
        if (id.isString())
            dropPendingFile(id.toString(), false);
    } else if (name == QLatin1String("tarvelCMDiscardImage")) {
        const QJsonValue id = object.value(QStringLiteral("requestID"));
        if (id.isString())
            dropPendingFile(id.toString(), true);
    } else if (name == QLatin1String("tarvelCMError")) {
        const QByteArray description = body.isString() ? body.toString().toUtf8()
                                                       : QJsonDocument(QJsonArray{body}).toJson(QJsonDocument::Compact);
        qCWarning(lcCodeMirror).noquote() << "CodeMirror decoration error:" << QString::fromUtf8(description);
    }
}

void CodeMirrorEditorCoordinator::openAttachment(const QString& target)
{
    const std::optional<QString> noteDirectory = assetHandler ? assetHandler->baseDirectory : std::nullopt;
    const std::optional<QString> vaultDirectory = assetHandler ? assetHandler->vaultDirectory : std::nullopt;
    const auto file = cindral::AttachmentInsertion::resolve(target, noteDirectory, vaultDirectory);
    if (!file) {
        if (platform.showAlert)
            platform.showAlert(QStringLiteral("Attachment unavailable"),
                               QStringLiteral("The file could not be found in this vault."));
        return;
    }
    const QString suffix = QFileInfo(*file).suffix().toLower();
    static const QStringList inApp = {QStringLiteral("pdf"), QStringLiteral("docx"), QStringLiteral("doc"),
                                      QStringLiteral("canvas")};
    if (inApp.contains(suffix) && vaultDirectory && callbacks.openWikiLink) {
        if (const auto relative = cindral::VaultPathContainment::relativePath(*file, *vaultDirectory)) {
            callbacks.openWikiLink(*relative);
            return;
        }
    }
    // A link in a note must never start a program: those are only shown.
    if (EditorAttachmentOpening::mayRunProgram(*file)) {
        if (platform.revealFile)
            platform.revealFile(*file);
        return;
    }
    if (platform.openFile)
        platform.openFile(*file);
}

// ---- Requests with a reply ----

void CodeMirrorEditorCoordinator::handleRequest(const QString& name, const QJsonValue& body,
                                                std::function<void(const QJsonValue&)> reply)
{
    const QJsonValue null(QJsonValue::Null);
    if (m_isTornDown)
        return reply(null);
    const QJsonObject object = body.toObject();
    const QString query = body.isString() ? body.toString() : QString();
    if (name == QLatin1String("tarvelCMResolveEmbed") || name == QLatin1String("tarvelCMResolveNoteLink")) {
        const auto& lookUp = name == QLatin1String("tarvelCMResolveEmbed") ? callbacks.resolveEmbed : callbacks.resolveNoteLink;
        if (!body.isString() || !lookUp)
            return reply(null);
        const auto found = lookUp(query);
        return reply(found ? QJsonValue(*found) : null);
    }
    if (name == QLatin1String("tarvelCMResolveTag")) {
        if (!body.isString() || !callbacks.resolveTag)
            return reply(null);
        const auto found = callbacks.resolveTag(query);
        return reply(found ? QJsonValue(*found) : null);
    }
    if (name == QLatin1String("tarvelCMSearchNotes")) {
        EditorCoordinatorCallbacks::WikiLinkSuggestions suggestions;
        if (callbacks.wikiLinkSuggestions)
            suggestions = callbacks.wikiLinkSuggestions(query);
        return reply(QJsonObject{{QStringLiteral("titles"), QJsonArray::fromStringList(suggestions.titles)},
                                 {QStringLiteral("mode"), suggestions.recent ? QStringLiteral("recent") : QStringLiteral("search")}});
    }
    if (name == QLatin1String("tarvelCMSearchTags"))
        return reply(QJsonArray::fromStringList(callbacks.searchTags ? callbacks.searchTags(query) : QStringList()));
    if (name == QLatin1String("tarvelCMResolveBaseView")) {
        if (!body.isString() || !callbacks.resolveBaseView)
            return reply(null);
        const auto found = callbacks.resolveBaseView(query);
        return reply(found ? QJsonValue(*found) : null);
    }
    const bool saveImage = name == QLatin1String("tarvelCMSaveImage");
    if (saveImage || name == QLatin1String("tarvelCMSaveDroppedFile")) {
        const QJsonValue base64 = object.value(QStringLiteral("base64"));
        const QJsonValue requestID = object.value(QStringLiteral("requestID"));
        const QJsonValue token = object.value(QStringLiteral("documentToken"));
        const QJsonValue fileName = object.value(QStringLiteral("filename"));
        if (!base64.isString() || !requestID.isString() || !token.isString() || (!saveImage && !fileName.isString())
            || !isCurrentDocument(object))
            return reply(null);
        const QString setting = attachmentsFolderSetting ? attachmentsFolderSetting() : QString();
        const std::optional<QString> base = assetHandler ? assetHandler->baseDirectory : std::nullopt;
        const std::optional<QString> vault = assetHandler ? assetHandler->vaultDirectory : std::nullopt;
        const auto saved = saveImage
            ? EditorAttachmentSaving::savePastedImage(base64.toString(),
                                                      object.value(QStringLiteral("ext")).toString(QStringLiteral("png")),
                                                      setting, base, vault, QDateTime::currentDateTime())
            : EditorAttachmentSaving::saveDroppedFile(base64.toString(), fileName.toString(), setting, base, vault);
        if (!saved)
            return reply(null);
        recordPendingFile(requestID.toString(), saved->path);
        if (callbacks.onImageSaved)
            callbacks.onImageSaved();
        QJsonObject answer{{QStringLiteral("name"), saved->name}, {QStringLiteral("requestID"), requestID.toString()}};
        if (!saveImage) {
            const QString kind = object.value(QStringLiteral("kind")).toString();
            QString markdown;
            if (saved->name.toLower().endsWith(QLatin1String(".pdf")))
                markdown = QStringLiteral("![[") + saved->name + QStringLiteral("#page=1]]");
            else if (kind == QLatin1String("image"))
                markdown = QStringLiteral("![[") + saved->name + QStringLiteral("]]");
            else
                markdown = QStringLiteral("[[") + saved->name + QStringLiteral("]]");
            answer.insert(QStringLiteral("markdown"), markdown);
        }
        return reply(answer);
    }
    if (name == QLatin1String("tarvelCMChooseAsset")) {
        const QJsonValue kind = object.value(QStringLiteral("kind"));
        const QJsonValue requestID = object.value(QStringLiteral("requestID"));
        if (!kind.isString() || !requestID.isString() || !object.value(QStringLiteral("documentToken")).isString()
            || !isCurrentDocument(object))
            return reply(null);
        // No image-generation sheet exists on this platform: the request is
        // answered as cancelled.
        if (kind.toString() == QLatin1String("generated-image"))
            return reply(QJsonObject{{QStringLiteral("cancelled"), true}, {QStringLiteral("requestID"), requestID}});
        static const QStringList kinds = {QStringLiteral("image"), QStringLiteral("attachment"), QStringLiteral("audio"),
                                          QStringLiteral("video")};
        if (!kinds.contains(kind.toString()))
            return reply(QJsonObject{{QStringLiteral("error"), QStringLiteral("The file type is not supported.")},
                                     {QStringLiteral("requestID"), requestID}});
        if (!platform.chooseFile)
            return reply(QJsonObject{{QStringLiteral("cancelled"), true}, {QStringLiteral("requestID"), requestID}});
        return chooseAndCopyFile(kind.toString(), requestID.toString(), std::move(reply));
    }
    reply(null);
}

void CodeMirrorEditorCoordinator::chooseAndCopyFile(const QString& kind, const QString& requestID,
                                                    std::function<void(const QJsonValue&)> reply)
{
    const std::optional<QString> key = m_documentKey;
    const auto chosen = platform.chooseFile(kind);
    const auto fail = [&](const QString& message) {
        reply(QJsonObject{{QStringLiteral("error"), message}, {QStringLiteral("requestID"), requestID}});
    };
    if (m_isTornDown)
        return reply(QJsonValue(QJsonValue::Null));
    if (!chosen)
        return reply(QJsonObject{{QStringLiteral("cancelled"), true}, {QStringLiteral("requestID"), requestID}});
    const std::optional<QString> base = assetHandler ? assetHandler->baseDirectory : std::nullopt;
    const std::optional<QString> vault = assetHandler ? assetHandler->vaultDirectory : std::nullopt;
    const QString setting = attachmentsFolderSetting ? attachmentsFolderSetting() : QString();
    const auto folder = EditorAttachmentSaving::attachmentsFolder(setting, base, vault, true);
    if (!folder)
        return fail(QStringLiteral("You don't have permission to save the file in the attachment folder."));
    const auto safeName = cindral::VaultPathContainment::safeFilename(QFileInfo(*chosen).fileName());
    if (!safeName)
        return fail(QStringLiteral("The file name is not valid."));
    const QFileInfo source(*chosen);
    if (source.isSymLink() || !source.isFile())
        return fail(QStringLiteral("You don't have permission to read the file."));
    const QString target = EditorAttachmentSaving::uniqueFileURL(*folder, *safeName);
    if (!cindral::VaultPathContainment::contains(target, vault.value_or(*folder)))
        return fail(QStringLiteral("You don't have permission to save the file in the attachment folder."));
    const QString temporary = *folder + QStringLiteral("/.tarvel-insert-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!QFile::copy(*chosen, temporary) || !QFile::rename(temporary, target)) {
        QFile::remove(temporary);
        return fail(QStringLiteral("The file could not be copied into the vault."));
    }
    if (m_isTornDown || m_documentKey != key) {
        // The document changed while the chooser was open.
        QFile::remove(target);
        return reply(QJsonValue(QJsonValue::Null));
    }
    recordPendingFile(requestID, target);
    if (callbacks.onImageSaved)
        callbacks.onImageSaved();
    const QString relative = vault ? cindral::VaultPathContainment::relativePath(target, *vault).value_or(QFileInfo(target).fileName())
                                   : QFileInfo(target).fileName();
    reply(QJsonObject{{QStringLiteral("name"), QFileInfo(target).fileName()},
                      {QStringLiteral("markdown"), cindral::AttachmentInsertion::markdown(relative)},
                      {QStringLiteral("requestID"), requestID}});
}

void CodeMirrorEditorCoordinator::recordPendingFile(const QString& requestID, const QString& path)
{
    dropPendingFile(requestID, false);
    m_pendingPastedImages.insert(requestID, path);
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setInterval(pendingFileTimeoutMs);
    connect(timer, &QTimer::timeout, this, [this, requestID] { dropPendingFile(requestID, true); });
    m_pendingImageCleanupTimers.insert(requestID, timer);
    timer->start();
}

void CodeMirrorEditorCoordinator::dropPendingFile(const QString& requestID, bool deleteFile)
{
    const std::optional<QString> path = m_pendingPastedImages.contains(requestID)
        ? std::optional<QString>(m_pendingPastedImages.take(requestID))
        : std::nullopt;
    if (QTimer* timer = m_pendingImageCleanupTimers.take(requestID))
        timer->deleteLater();
    if (deleteFile && path)
        QFile::remove(*path);
}

// ---- Edit synchronisation ----

void CodeMirrorEditorCoordinator::handleChange(const QJsonValue& body)
{
    if (body.isString()) {
        if (m_documentKey)
            return;
        const QString text = body.toString();
        m_bridgeBytesPosted += static_cast<quint64>(text.toUtf8().size());
        ++m_fullDocumentPosts;
        m_mermaidScanArmed = true;
        adoptText(text);
        return;
    }
    if (!body.isObject())
        return;
    const QJsonObject object = body.toObject();
    const QJsonValue token = object.value(QStringLiteral("documentToken"));
    if (!token.isString())
        return;
    if (object.value(QStringLiteral("kind")).toString() == QLatin1String("delta")) {
        handleDelta(object);
        return;
    }
    const QJsonValue textValue = object.value(QStringLiteral("text"));
    if (!textValue.isString())
        return;
    const QString text = textValue.toString();
    m_bridgeBytesPosted += static_cast<quint64>(text.toUtf8().size());
    ++m_fullDocumentPosts;
    if (token.toString() != m_documentKey.value_or(QString())) {
        // The page names the document; only an open tab may take it.
        const QString other = token.toString();
        if (!other.isEmpty() && callbacks.onCommitEditsForOtherDocument && callbacks.isOpenDocument
            && callbacks.isOpenDocument(other))
            callbacks.onCommitEditsForOtherDocument(other, text);
        return;
    }
    const qint64 rev = integerValue(object.value(QStringLiteral("rev"))).value_or(0);
    m_primaryTextBuffer.reset(text, rev > 0 ? rev : 0);
    m_primaryDocumentKey = m_documentKey;
    m_checkpointResyncPending = false;
    m_mermaidScanArmed = true;
    adoptText(text);
}

void CodeMirrorEditorCoordinator::handleDelta(const QJsonObject& body)
{
    if (!isCurrentDocument(body))
        return;
    if (m_primaryDocumentKey != m_documentKey)
        return requestCheckpoint();
    const auto rev = integerValue(body.value(QStringLiteral("rev")));
    const QJsonValue changesValue = body.value(QStringLiteral("changes"));
    if (!rev || !changesValue.isArray())
        return requestCheckpoint();
    QList<cindral::RevisionedTextBuffer::Change> changes;
    quint64 bytes = 0;
    bool backtick = false;
    for (const QJsonValue& entry : changesValue.toArray()) {
        if (!entry.isObject())
            return requestCheckpoint();
        const QJsonObject change = entry.toObject();
        const auto from = integerValue(change.value(QStringLiteral("from")));
        const auto to = integerValue(change.value(QStringLiteral("to")));
        const QJsonValue insert = change.value(QStringLiteral("insert"));
        if (!from || !to || !insert.isString())
            return requestCheckpoint();
        const QString inserted = insert.toString();
        bytes += static_cast<quint64>(inserted.toUtf8().size());
        backtick = backtick || inserted.contains(QLatin1Char('`'));
        changes.append({*from, *to, inserted});
    }
    m_bridgeBytesPosted += bytes;
    if (!m_mermaidInjected && backtick)
        m_mermaidScanArmed = true;
    const auto result = m_primaryTextBuffer.apply(*rev, changes);
    if (!std::holds_alternative<cindral::RevisionedTextBuffer::Applied>(result))
        return requestCheckpoint();
    adoptText(m_primaryTextBuffer.text());
}

void CodeMirrorEditorCoordinator::adoptText(const QString& text)
{
    m_lastPushedToJS = text;
    m_lastSyncedDocumentKey = m_documentKey;
    m_recoveryText = text;
    m_recoveryDocumentKey = m_documentKey;
    const QString current = callbacks.readText ? callbacks.readText() : QString();
    if (current != text && callbacks.writeText)
        callbacks.writeText(text);
    if (m_mermaidScanArmed) {
        m_mermaidScanArmed = false;
        provideMermaidLibraryIfNeeded(text);
    }
}

void CodeMirrorEditorCoordinator::requestCheckpoint()
{
    if (m_checkpointResyncPending)
        return;
    m_checkpointResyncPending = true;
    qCInfo(lcEditorBridge) << "checkpoint requested buffer revision=" << m_primaryTextBuffer.revision();
    call(QStringLiteral("requestFullCheckpoint"), {});
}

void CodeMirrorEditorCoordinator::provideMermaidLibraryIfNeeded(const QString& text)
{
    if (m_mermaidInjected || !text.contains(QLatin1String("```mermaid")))
        return;
    const auto source = EditorBundle::diagramLibrarySource();
    if (!source)
        return;
    m_mermaidInjected = true;
    call(QStringLiteral("provideMermaidLibrary"), QJsonArray{*source});
}

// ---- Content and settings pushes ----

void CodeMirrorEditorCoordinator::pushContent(const QString& text, std::optional<qint64> hostRevision)
{
    if (!m_isLoaded || m_isTornDown)
        return;
    const bool sameDocument = m_documentKey && m_lastSyncedDocumentKey && *m_documentKey == *m_lastSyncedDocumentKey;
    if (hostRevision && sameDocument && m_lastObservedHostRevision == hostRevision)
        return;
    m_lastObservedHostRevision = hostRevision;
    if (sameDocument && text == m_lastPushedToJS)
        return;
    ++m_tableHandoffGeneration;
    provideMermaidLibraryIfNeeded(text);
    m_lastPushedToJS = text;
    m_recoveryText = text;
    m_recoveryDocumentKey = m_documentKey;
    resetPrimaryBuffer(text);
    if (!sameDocument) {
        m_contentReadyDocumentKey.reset();
        m_lastKnownSelection = m_initialSelection;
        m_editorHadFocus = m_autofocus;
    }
    m_lastSyncedDocumentKey = m_documentKey;
    m_tableHandoffPending = false;
    TarvelEditorTableFlushCenter::removeHandoff(m_flushToken);

    const QString token = m_documentKey.value_or(QString());
    const qsizetype bytes = text.toUtf8().size();
    const bool byURL = !sameDocument && pageCall && assetHandler && bytes >= 2000000;
    qCInfo(lcEditorBridge) << "bridgePush start bytes=" << bytes << "sameDocument=" << sameDocument
                           << "transport=" << (byURL ? "url" : "structured");

    QPointer<CodeMirrorEditorCoordinator> self(this);
    const std::optional<QString> key = m_documentKey;
    // A push the page did not take must not count as held by the page: the
    // next update pushes it again.
    const auto failed = [self, key, token, sameDocument](const QString& error) {
        if (!self || self->m_documentKey != key)
            return;
        qCWarning(lcEditorBridge).noquote() << "bridgePush failed error=" << error;
        self->m_lastPushedToJS.clear();
        self->m_lastObservedHostRevision.reset();
        if (!sameDocument)
            self->m_lastSyncedDocumentKey.reset(); // the switch itself is made again
        if (self->callbacks.onContentPushFailed)
            self->callbacks.onContentPushFailed(token, error);
    };
    const auto applied = [self, key, token, sameDocument]() {
        if (!self || sameDocument || !key || self->m_documentKey != key)
            return;
        self->restorePendingScrollAnchor();
        if (self->callbacks.onContentApplied)
            self->callbacks.onContentApplied(token);
    };
    // A switch into a document takes the focus when asked to.
    const auto focusAfterSwitch = qScopeGuard([self, sameDocument] {
        if (self && !sameDocument && self->m_autofocus)
            self->focusEditor();
    });
    if (sameDocument) {
        call(QStringLiteral("syncContent"), QJsonArray{text, token, kTransformMode},
             [failed, applied](const QJsonValue&, const QString& error) {
                 if (!error.isEmpty())
                     return failed(error);
                 applied();
             });
        return;
    }
    const auto inlineSwitch = [self, text, token, failed, applied]() {
        if (!self)
            return;
        self->call(QStringLiteral("setContentAndReady"), QJsonArray{text, token, self->m_autofocus},
                   [failed, applied](const QJsonValue&, const QString& error) {
                       if (!error.isEmpty())
                           return failed(error);
                       applied();
                   });
    };
    if (!byURL) {
        inlineSwitch();
        return;
    }
    const auto registration = assetHandler->registerEditorDocument(text);
    QPointer<TarvelAssetSchemeHandler> handler(assetHandler);
    call(QStringLiteral("setContentFromURLAndReady"), QJsonArray{registration.url, token, m_autofocus},
         [self, handler, registration, key, inlineSwitch, applied](const QJsonValue&, const QString& error) {
             if (handler)
                 handler->removeEditorDocument(registration.token);
             if (!self)
                 return;
             if (!error.isEmpty()) {
                 qCWarning(lcEditorBridge).noquote()
                     << "Private document transfer failed; falling back to direct push error=" << error;
                 if (self->m_documentKey == key && !self->m_isTornDown)
                     inlineSwitch();
                 return;
             }
             applied();
         });
}

void CodeMirrorEditorCoordinator::pushSetting(const QString& functionName, const QJsonArray& args)
{
    if (!m_isLoaded || m_isTornDown)
        return;
    const auto it = m_lastPushed.constFind(functionName);
    if (it != m_lastPushed.constEnd() && *it == args)
        return;
    m_lastPushed.insert(functionName, args);
    call(functionName, args);
}

void CodeMirrorEditorCoordinator::pushResolvedTheme(const QJsonObject& theme)
{
    m_pendingResolvedTheme = theme;
    if (!m_isLoaded || m_isTornDown)
        return;
    const QJsonArray args{theme};
    if (m_lastPushed.value(QStringLiteral("setResolvedTheme")) == args)
        return;
    qCInfo(lcEditorBridge) << "themePush dark=" << theme.value(QStringLiteral("isDark")).toBool(false);
    m_lastPushed.insert(QStringLiteral("setResolvedTheme"), args);
    call(QStringLiteral("setResolvedTheme"), args);
}

void CodeMirrorEditorCoordinator::pushSettings(const EditorPageSettings& s)
{
    m_pendingSettings = s;
    m_isReadOnly = s.isReadOnly;
    m_initialSelection = s.initialSelection;
    QElapsedTimer timer;
    timer.start();
    std::optional<QJsonObject> theme = s.resolvedTheme;
    if (!theme && callbacks.resolveCurrentTheme)
        theme = callbacks.resolveCurrentTheme();
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (ms >= 2.0)
        qCInfo(lcEditorBridge).noquote() << "themeResolve ms=" << QString::number(ms, 'f', 1);
    if (theme) {
        pushResolvedTheme(*theme);
    } else {
        pushSetting(QStringLiteral("setDark"), QJsonArray{s.isDark});
        pushSetting(QStringLiteral("setAccentColors"), QJsonArray{s.accentHex, s.onAccentHex});
        pushSetting(QStringLiteral("setPaperStyle"), QJsonArray{s.paperColorHex});
        pushSetting(QStringLiteral("setContentColor"), QJsonArray{s.contentColorHex});
    }
    if (!m_isLoaded)
        return;
    pushSetting(QStringLiteral("setImprintAppearance"),
                QJsonArray{s.surfaceColorHex, s.lineColorHex, s.displayFontFamilyCSS});
    pushSetting(QStringLiteral("setFontSize"), QJsonArray{s.fontSize});
    pushSetting(QStringLiteral("setFontFamily"), QJsonArray{s.fontFamilyCSS});
    pushSetting(QStringLiteral("setTypeSettings"), QJsonArray{s.typeSettings.toJson()});
    pushSetting(QStringLiteral("setLineHeight"), QJsonArray{s.lineHeight});
    pushSetting(QStringLiteral("setSmartTypography"), QJsonArray{s.smartTypography});
    pushSetting(QStringLiteral("setListNestingGuides"), QJsonArray{s.listNestingGuides});
    pushSetting(QStringLiteral("setRevealInlineSyntax"), QJsonArray{s.revealInlineSyntax});
    m_presentationSettings = s.presentationSettings;
    pushSetting(QStringLiteral("setPresentationSettings"), QJsonArray{s.presentationSettings.toJson()});
    pushSetting(QStringLiteral("setLivePreview"), QJsonArray{s.livePreview});
    pushSetting(QStringLiteral("setReadOnly"), QJsonArray{s.isReadOnly});
    pushSetting(QStringLiteral("setSelectionToolbarEnabled"), QJsonArray{s.isSelectionToolbarEnabled});
    if (s.inlineTitleText) {
        pushSetting(QStringLiteral("setInlineTitle"), QJsonArray{*s.inlineTitleText});
    } else if (m_lastPushed.value(QStringLiteral("setInlineTitle")) != QJsonArray{QJsonValue(QJsonValue::Null)}) {
        m_lastPushed.insert(QStringLiteral("setInlineTitle"), QJsonArray{QJsonValue(QJsonValue::Null)});
        call(QStringLiteral("setInlineTitleEnabled"), QJsonArray{false});
    }
    pushSetting(QStringLiteral("setFocusMode"), QJsonArray{s.focusConfiguration});
    pushSetting(QStringLiteral("setRemoteImagesEnabled"), QJsonArray{s.loadRemoteImagesInPreview});
    pushSetting(QStringLiteral("setCitations"), QJsonArray{s.citationsJSON});
    pushSetting(QStringLiteral("setFrontmatterVocabulary"), QJsonArray{s.frontmatterVocabularyJSON});
    pushSetting(QStringLiteral("setLintDiagnostics"), QJsonArray{s.lintDiagnosticsJSON});
    pushSetting(QStringLiteral("setAssistCapabilities"),
                QJsonArray{QJsonDocument::fromJson(s.assistCapabilitiesJSON.toUtf8()).object()});
    pushSetting(QStringLiteral("setSystemAppearance"), QJsonArray{EditorPagePayloads::systemAppearance()});
}

std::optional<QUuid> CodeMirrorEditorCoordinator::deliverCommand(const EditorPageCommand& command)
{
    if (!m_isLoaded || m_isTornDown || m_lastHandledCommandID == command.id)
        return std::nullopt;
    // A citation is prepared only once the page shows that document.
    if (command.kind == EditorPageCommand::Kind::prepareResearchCitation
        && m_contentReadyDocumentKey != command.documentKey)
        return std::nullopt;
    m_lastHandledCommandID = command.id;
    switch (command.kind) {
    case EditorPageCommand::Kind::insertResearchCitation:
        deliverResearchCitation(command);
        return command.id;
    case EditorPageCommand::Kind::prepareResearchCitation:
        prepareResearchCitation(command);
        return command.id;
    case EditorPageCommand::Kind::focus:
        if (platform.focusWebView)
            platform.focusWebView();
        break;
    default:
        break;
    }
    const auto pageCall = command.pageCall();
    if (!pageCall.functionName.isEmpty())
        call(pageCall.functionName, pageCall.args);
    return command.id;
}

void CodeMirrorEditorCoordinator::deliverResearchCitation(const EditorPageCommand& command)
{
    const QJsonObject request = command.researchRequest;
    const auto report = [this, request](bool applied, const std::optional<QString>& document) {
        if (callbacks.onResearchCitationResult)
            callbacks.onResearchCitationResult(request, applied, document);
    };
    const QJsonObject context = request.value(QStringLiteral("context")).toObject();
    const QJsonValue snapshotKey = context.value(QStringLiteral("editorSnapshot")).toObject().value(QStringLiteral("documentKey"));
    const bool valid = callbacks.validateResearchCitation && callbacks.validateResearchCitation(request);
    if (!valid || !m_documentKey || !snapshotKey.isString() || snapshotKey.toString() != *m_documentKey)
        return report(false, std::nullopt);
    if (!pageCall)
        return report(false, std::nullopt);
    QPointer<CodeMirrorEditorCoordinator> self(this);
    call(QStringLiteral("insertResearchCitation"), QJsonArray{request},
         [self, request, context, snapshotKey](const QJsonValue& result, const QString& error) {
             if (!self || !self->callbacks.onResearchCitationResult)
                 return;
             const QJsonObject object = result.toObject();
             const QJsonValue requestID = object.value(QStringLiteral("requestID"));
             const QJsonValue key = object.value(QStringLiteral("documentKey"));
             const bool applied = error.isEmpty() && result.isObject()
                 && object.value(QStringLiteral("applied")) == QJsonValue(true) && requestID.isString()
                 && requestID.toString() == context.value(QStringLiteral("requestID")).toString() && key.isString()
                 && key.toString() == snapshotKey.toString();
             const QJsonValue document = object.value(QStringLiteral("document"));
             self->callbacks.onResearchCitationResult(
                 request, applied, result.isObject() && document.isString() ? std::optional<QString>(document.toString())
                                                                            : std::nullopt);
         });
}

void CodeMirrorEditorCoordinator::prepareResearchCitation(const EditorPageCommand& command)
{
    if (m_documentKey != command.documentKey || !pageCall) {
        if (callbacks.onResearchCitationPrepared)
            callbacks.onResearchCitationPrepared(command, std::nullopt);
        return;
    }
    const auto pageCallValue = command.pageCall();
    QPointer<CodeMirrorEditorCoordinator> self(this);
    call(pageCallValue.functionName, pageCallValue.args,
         [self, command](const QJsonValue& result, const QString& error) {
             if (!self || !self->callbacks.onResearchCitationPrepared)
                 return;
             const QJsonObject object = result.toObject();
             const auto isText = [&](const char* key) { return object.value(QLatin1String(key)).isString(); };
             const auto isInteger = [&](const char* key) {
                 const QJsonValue v = object.value(QLatin1String(key));
                 return v.isDouble() && std::trunc(v.toDouble()) == v.toDouble();
             };
             const bool usable = error.isEmpty() && result.isObject() && isText("documentKey")
                 && object.value(QStringLiteral("documentKey")).toString() == command.documentKey
                 && isText("revision") && isInteger("location") && isInteger("length") && isText("selectedText");
             if (!usable)
                 return self->callbacks.onResearchCitationPrepared(command, std::nullopt);
             QJsonObject snapshot{{QStringLiteral("documentKey"), command.documentKey},
                                  {QStringLiteral("revision"), object.value(QStringLiteral("revision"))},
                                  {QStringLiteral("location"), object.value(QStringLiteral("location"))},
                                  {QStringLiteral("length"), object.value(QStringLiteral("length"))},
                                  {QStringLiteral("selectedText"), object.value(QStringLiteral("selectedText"))},
                                  {QStringLiteral("userInitiated"), false}};
             self->callbacks.onResearchCitationPrepared(command, snapshot);
         });
}

std::optional<QUuid> CodeMirrorEditorCoordinator::update(const CodeMirrorEditorInputs& inputs, const QString& text)
{
    if (m_isTornDown)
        return std::nullopt;
    if (inputs.documentKey != m_documentKey)
        qCInfo(lcEditorLifecycle).noquote()
            << "updateNSView warm document switch coordinator=" << m_flushToken.toString(QUuid::WithoutBraces)
            << "from=" << EditorLogging::documentKey(m_documentKey)
            << "to=" << EditorLogging::documentKey(inputs.documentKey);
    if (inputs.documentKey && callbacks.onEditorUpdate)
        callbacks.onEditorUpdate(*inputs.documentKey);
    setDocumentKey(inputs.documentKey);
    m_initialSelection = inputs.settings.initialSelection;
    m_pendingScrollAnchor = inputs.initialScrollAnchor;

    const bool autofocus = inputs.settings.autofocus && !inputs.settings.isReadOnly;
    const bool previous = m_autofocus;
    m_autofocus = autofocus;
    m_isReadOnly = inputs.settings.isReadOnly;
    if (m_isLoaded && autofocus && !previous)
        focusEditor();

    pushContent(text, inputs.textRevision);
    pushSettings(inputs.settings);
    pushAssistResult(inputs.assistResult);

    std::optional<QUuid> delivered;
    if (inputs.commandRequest)
        delivered = deliverCommand(*inputs.commandRequest);

    if (m_scrollSync && m_scrollSync != inputs.scrollSync) {
        // Leaving a split: the old pairing must not point here any more.
        if (m_scrollSync->sourceCoordinator == this)
            m_scrollSync->sourceCoordinator = nullptr;
        if (m_scrollSync->previewCoordinator == this)
            m_scrollSync->previewCoordinator = nullptr;
    }
    m_scrollSync = inputs.scrollSync;
    paneRole = inputs.paneRole;
    if (m_scrollSync && paneRole == CodeMirrorPaneRole::source)
        m_scrollSync->sourceCoordinator = this;
    else if (m_scrollSync && paneRole == CodeMirrorPaneRole::preview)
        m_scrollSync->previewCoordinator = this;
    pushSyncScroll();
    return delivered;
}

void CodeMirrorEditorCoordinator::pushAssistResult(const std::optional<CodeMirrorEditorInputs::AssistResult>& result)
{
    if (!result || !m_isLoaded || m_isTornDown || m_lastHandledAssistResultID == result->id)
        return;
    m_lastHandledAssistResultID = result->id;
    call(QStringLiteral("assistResult"), QJsonArray{result->json});
}

void CodeMirrorEditorCoordinator::focusEditor()
{
    if (m_isReadOnly || m_isTornDown)
        return;
    if (platform.focusWebView)
        platform.focusWebView();
    if (m_isLoaded)
        call(QStringLiteral("focus"), {});
}

// ---- Appearance ----

void CodeMirrorEditorCoordinator::systemAppearanceDidChange()
{
    m_lastPushed.remove(QStringLiteral("setSystemAppearance"));
    pushSetting(QStringLiteral("setSystemAppearance"), QJsonArray{EditorPagePayloads::systemAppearance()});
    reapplyTheme();
}

void CodeMirrorEditorCoordinator::appearanceDidChange()
{
    qCInfo(lcEditorBridge) << "appearanceDidChange";
    reapplyTheme();
}

void CodeMirrorEditorCoordinator::reapplyTheme()
{
    if (!m_isLoaded || m_isTornDown)
        return;
    std::optional<QJsonObject> theme = callbacks.resolveCurrentTheme ? callbacks.resolveCurrentTheme() : m_pendingResolvedTheme;
    if (!theme && !callbacks.resolveCurrentTheme)
        theme = m_pendingSettings.resolvedTheme;
    if (theme) {
        m_lastPushed.remove(QStringLiteral("setResolvedTheme"));
        pushResolvedTheme(*theme);
        return;
    }
    const EditorPageSettings& s = m_pendingSettings;
    for (const char* name : {"setDark", "setAccentColors", "setPaperStyle", "setContentColor"})
        m_lastPushed.remove(QLatin1String(name));
    pushSetting(QStringLiteral("setDark"), QJsonArray{s.isDark});
    pushSetting(QStringLiteral("setAccentColors"), QJsonArray{s.accentHex, s.onAccentHex});
    pushSetting(QStringLiteral("setPaperStyle"), QJsonArray{s.paperColorHex});
    pushSetting(QStringLiteral("setContentColor"), QJsonArray{s.contentColorHex});
}

// ---- Scrolling ----

void CodeMirrorEditorCoordinator::pushSyncScroll()
{
    if (!m_isLoaded || m_isTornDown)
        return;
    const bool on = !m_scrollSync.isNull();
    if (m_lastPushedSyncScroll == on)
        return;
    m_lastPushedSyncScroll = on;
    call(QStringLiteral("setSyncScroll"), QJsonArray{on});
}

void CodeMirrorEditorCoordinator::applySplitScroll(const QString& documentToken, double position, double anchor)
{
    if (!m_isLoaded || m_documentKey != documentToken)
        return;
    m_pendingSplitScrollTarget = SplitScrollTarget{position, anchor, documentToken};
    runPendingSplitScroll();
}

void CodeMirrorEditorCoordinator::runPendingSplitScroll()
{
    if (m_isTornDown || !m_isLoaded || m_splitScrollEvaluationInFlight || !m_pendingSplitScrollTarget || !m_documentKey
        || m_pendingSplitScrollTarget->documentToken != *m_documentKey || !pageCall)
        return;
    const SplitScrollTarget target = *m_pendingSplitScrollTarget;
    m_pendingSplitScrollTarget.reset();
    m_splitScrollEvaluationInFlight = true;
    QPointer<CodeMirrorEditorCoordinator> self(this);
    call(QStringLiteral("scrollToPos"), QJsonArray{target.position, target.anchor}, [self](const QJsonValue&, const QString&) {
        if (!self)
            return;
        self->m_splitScrollEvaluationInFlight = false;
        self->runPendingSplitScroll();
    });
}

void CodeMirrorEditorCoordinator::applySplitTaskToggle(double position, bool checked)
{
    // Only a position that is a whole 64-bit number reaches the page.
    if (!m_isLoaded || m_isTornDown || !std::isfinite(position) || std::abs(position) >= 9.2e18)
        return;
    call(QStringLiteral("applySplitTaskToggle"), QJsonArray{static_cast<double>(static_cast<qint64>(position)), checked});
}

void CodeMirrorEditorCoordinator::restorePendingScrollAnchor()
{
    if (!m_isLoaded || m_isTornDown || !m_pendingScrollAnchor)
        return;
    call(QStringLiteral("restoreScrollAnchor"), QJsonArray{m_pendingScrollAnchor->position, m_pendingScrollAnchor->fraction});
}

void CodeMirrorEditorCoordinator::insertGeneratedImage(const QByteArray& png, const QString& conceptText,
                                                       const std::optional<QString>& documentKey)
{
    if (png.isEmpty() || m_isTornDown || m_isReadOnly || !pageCall
        || documentKey.value_or(QString()) != m_documentKey.value_or(QString()))
        return;
    const auto saved = EditorGeneratedImages::save(png, conceptText, attachmentsFolderSetting ? attachmentsFolderSetting() : QString(),
                                                   assetHandler ? assetHandler->baseDirectory : std::nullopt,
                                                   assetHandler ? assetHandler->vaultDirectory : std::nullopt,
                                                   QDateTime::currentDateTime());
    if (!saved)
        return;
    if (callbacks.onImageSaved)
        callbacks.onImageSaved();
    const QString path = saved->path;
    call(QStringLiteral("insertAfterSelection"), QJsonArray{QStringLiteral("\n\n") + saved->markdown + QStringLiteral("\n")},
         [path](const QJsonValue& result, const QString& error) {
             // Only an image the page placed stays.
             if (!error.isEmpty() || result != QJsonValue(true))
                 QFile::remove(path);
         });
}

void CodeMirrorEditorCoordinator::replaceNativeSelection(qint64 location, qint64 length, const QString& text)
{
    if (length < 1 || location < 0 || m_isTornDown)
        return;
    call(QStringLiteral("replaceNativeSelection"),
         QJsonArray{static_cast<double>(location), static_cast<double>(location + length), text});
}

// ---- Table-edit flush ----

void CodeMirrorEditorCoordinator::syncTableFlushRegistration(bool activate)
{
    if (m_isReadOnly || m_isTornDown)
        return;
    QPointer<CodeMirrorEditorCoordinator> self(this);
    if (activate) {
        TarvelEditorTableFlushCenter::registerActiveEditor(m_flushToken, [self](std::function<void()> done) {
            if (!self)
                return done();
            self->flushPendingTableEdits([done](bool) { done(); });
        });
    }
    if (m_tableHandoffPending && m_documentKey) {
        const QString key = *m_documentKey;
        TarvelEditorTableFlushCenter::registerHandoff(m_flushToken, key, [self, key](std::function<void(bool)> done) {
            if (!self)
                return done(false);
            self->flushTableHandoff(key, std::move(done));
        });
    } else {
        TarvelEditorTableFlushCenter::removeHandoff(m_flushToken);
    }
}

void CodeMirrorEditorCoordinator::setTableHandoffPending(bool pending, const QString& documentKey)
{
    if (documentKey != m_documentKey.value_or(QString()))
        return;
    m_tableHandoffPending = pending;
    syncTableFlushRegistration(false);
}

void CodeMirrorEditorCoordinator::flushTableHandoff(const QString& documentKey, std::function<void(bool)> completion)
{
    if (m_isTornDown || m_documentKey != documentKey) {
        if (completion)
            completion(false);
        return;
    }
    if (!m_isLoaded || !pageCall) {
        adoptRecoveryTextForHandoff(documentKey);
        if (completion)
            completion(true);
        return;
    }
    const quint64 generation = ++m_tableHandoffGeneration;
    QPointer<CodeMirrorEditorCoordinator> self(this);
    call(kFlushAndGetContent, {},
         [self, documentKey, generation, completion](const QJsonValue& result, const QString& error) {
             const bool usable = self && !self->m_isTornDown && self->m_documentKey == documentKey
                 && self->m_tableHandoffGeneration == generation && error.isEmpty() && result.isString();
             if (usable) {
                 self->adoptText(result.toString());
                 self->m_tableHandoffPending = false;
                 TarvelEditorTableFlushCenter::removeHandoff(self->m_flushToken);
             }
             if (completion)
                 completion(usable);
         });
}

void CodeMirrorEditorCoordinator::adoptRecoveryTextForHandoff(const QString& documentKey)
{
    if (m_recoveryDocumentKey && *m_recoveryDocumentKey == documentKey) {
        const QString current = callbacks.readText ? callbacks.readText() : QString();
        if (current != m_recoveryText && callbacks.writeText)
            callbacks.writeText(m_recoveryText);
    }
    m_tableHandoffPending = false;
    TarvelEditorTableFlushCenter::removeHandoff(m_flushToken);
}

void CodeMirrorEditorCoordinator::flushPendingTableEdits(std::function<void(bool flushed)> completion)
{
    if (!m_isLoaded || m_isTornDown || !pageCall || m_isReadOnly) {
        if (completion)
            completion(false);
        return;
    }
    QPointer<CodeMirrorEditorCoordinator> self(this);
    const std::optional<QString> key = m_documentKey;
    const quint64 generation = m_tableHandoffGeneration;
    call(kFlushAndGetContent, {},
         [self, key, generation, completion](const QJsonValue& result, const QString& error) {
             const bool usable = self && error.isEmpty() && result.isString() && self->m_documentKey == key
                 && self->m_tableHandoffGeneration == generation;
             if (usable) {
                 self->m_tableHandoffPending = false;
                 self->adoptText(result.toString());
             }
             if (completion)
                 completion(usable);
         });
}

void CodeMirrorEditorCoordinator::tearDown()
{
    if (m_isTornDown)
        return;
    stopRenderHealthMonitoring();
    m_isTornDown = true;
    TarvelEditorTableFlushCenter::unregister(m_flushToken);
    if (m_scrollSync) {
        if (m_scrollSync->sourceCoordinator == this)
            m_scrollSync->sourceCoordinator = nullptr;
        if (m_scrollSync->previewCoordinator == this)
            m_scrollSync->previewCoordinator = nullptr;
        m_scrollSync = nullptr;
    }
    m_pendingSplitScrollTarget.reset();
    if (assetHandler)
        assetHandler->clearEditorDocuments();
    m_isLoaded = false;
    pageCall = nullptr;
    callbacks = {};
    for (QTimer* timer : std::as_const(m_pendingImageCleanupTimers))
        timer->deleteLater();
    m_pendingImageCleanupTimers.clear();
    // Files the page never kept are removed with the editor.
    for (const QString& path : std::as_const(m_pendingPastedImages))
        QFile::remove(path);
    m_pendingPastedImages.clear();
}

// ---- Render health ----

void CodeMirrorEditorCoordinator::startRenderHealthMonitoring()
{
    if (renderHealth.isMonitoringStalls || m_isTornDown)
        return;
    renderHealth.isMonitoringStalls = true;
    auto& monitor = TarvelMainThreadStallMonitor::shared();
    connect(&monitor, &TarvelMainThreadStallMonitor::stallDetected, this, &CodeMirrorEditorCoordinator::beginStallEpisode);
    monitor.addClient();
}

void CodeMirrorEditorCoordinator::stopRenderHealthMonitoring()
{
    ++renderHealth.probeGeneration;
    renderHealth.policy.endEpisode();
    renderHealth.awaitingRecoveryLoad = false;
    renderHealth.reloadPendingSave = false;
    if (!renderHealth.isMonitoringStalls)
        return;
    renderHealth.isMonitoringStalls = false;
    auto& monitor = TarvelMainThreadStallMonitor::shared();
    disconnect(&monitor, &TarvelMainThreadStallMonitor::stallDetected, this, &CodeMirrorEditorCoordinator::beginStallEpisode);
    monitor.removeClient();
}

void CodeMirrorEditorCoordinator::beginStallEpisode(double duration)
{
    if (m_isTornDown)
        return;
    const auto action = renderHealth.policy.handleMainThreadStall(duration, renderHealth.now());
    if (action.kind == EditorRenderHealthAction::Kind::none)
        return;
    qCInfo(lcEditorRenderRecovery).noquote()
        << "renderEpisode start trigger=mainThreadStall stallMs=" << static_cast<qint64>(duration * 1000)
        << "document=" << EditorLogging::documentKey(m_documentKey) << "action=" << describe(action);
    performRenderHealthAction(action);
}

void CodeMirrorEditorCoordinator::performRenderHealthAction(const EditorRenderHealthAction& action)
{
    if (m_isTornDown)
        return;
    switch (action.kind) {
    case EditorRenderHealthAction::Kind::none:
        return;
    case EditorRenderHealthAction::Kind::probe: {
        QPointer<CodeMirrorEditorCoordinator> self(this);
        const quint64 generation = renderHealth.probeGeneration;
        renderHealth.scheduler(action.delay, [self, generation] {
            if (self && !self->m_isTornDown && self->renderHealth.probeGeneration == generation)
                self->probeEditorRendering();
        });
        return;
    }
    case EditorRenderHealthAction::Kind::recover:
        return performRecoveryStep(action.step);
    case EditorRenderHealthAction::Kind::giveUp:
        ++renderHealth.gaveUpEpisodes;
        qCCritical(lcEditorRenderRecovery).noquote()
            << "renderRecovery gaveUp document=" << EditorLogging::documentKey(m_documentKey)
            << "lastStep=" << renderHealth.lastRecoveryStepName()
            << "— the native buffer is preserved; reopening the note or restarting restores the view";
        return;
    }
}

EditorRenderProbeResult CodeMirrorEditorCoordinator::renderProbeResult(const QJsonValue& answer, const QString& error)
{
    if (!error.isEmpty() || !answer.isString())
        return EditorRenderProbeResult::notLoaded;
    const QString text = answer.toString();
    if (text == QLatin1String("painted"))
        return EditorRenderProbeResult::painted;
    if (text == QLatin1String("stalled"))
        return EditorRenderProbeResult::framesStalled;
    if (text == QLatin1String("hidden"))
        return EditorRenderProbeResult::documentHidden;
    return EditorRenderProbeResult::notLoaded;
}

void CodeMirrorEditorCoordinator::probeEditorRendering()
{
    if (m_isTornDown || !m_isLoaded || !pageCall)
        return handleRenderProbeResult(EditorRenderProbeResult::notLoaded);
    const bool visible = renderHealth.visibilityOverride ? renderHealth.visibilityOverride()
                                                         : (!renderHost.isVisible || renderHost.isVisible());
    if (!visible)
        return handleRenderProbeResult(EditorRenderProbeResult::notVisible);
    const quint64 generation = ++renderHealth.probeGeneration;
    auto fired = std::make_shared<bool>(false);
    QPointer<CodeMirrorEditorCoordinator> self(this);
    const auto finish = [self, fired, generation](EditorRenderProbeResult result) {
        if (*fired)
            return;
        *fired = true;
        if (self && self->renderHealth.probeGeneration == generation)
            self->handleRenderProbeResult(result);
    };
    renderHealth.scheduler(3.0, [finish] { finish(EditorRenderProbeResult::unresponsive); });
    call(QStringLiteral("probeRenderHealth"), QJsonArray{1200}, [finish](const QJsonValue& answer, const QString& error) {
        finish(renderProbeResult(answer, error));
    });
}

void CodeMirrorEditorCoordinator::handleRenderProbeResult(EditorRenderProbeResult result)
{
    if (m_isTornDown)
        return;
    const auto trigger = renderHealth.policy.episodeTrigger;
    const auto step = renderHealth.policy.lastStep;
    const auto action = renderHealth.policy.handleProbeResult(result, renderHealth.now());
    qCInfo(lcEditorRenderRecovery).noquote()
        << "renderProbe result=" << describe(result) << "trigger=" << describe(trigger)
        << "afterStep=" << (step ? toString(*step) : QStringLiteral("none")) << "action=" << describe(action);
    if (result == EditorRenderProbeResult::painted && trigger && step) {
        ++renderHealth.recoveredEpisodes;
        qCInfo(lcEditorRenderRecovery).noquote()
            << "renderRecovery recovered step=" << toString(*step) << "trigger=" << describe(trigger)
            << "document=" << EditorLogging::documentKey(m_documentKey);
    }
    performRenderHealthAction(action);
}

void CodeMirrorEditorCoordinator::endEpisodeFor(bool wasOpen)
{
    renderHealth.policy.endEpisode();
    performRenderHealthAction(wasOpen ? EditorRenderHealthAction::giveUp() : EditorRenderHealthAction::none());
}

void CodeMirrorEditorCoordinator::performRecoveryStep(EditorRenderRecoveryStep step)
{
    if (m_isTornDown)
        return;
    renderHealth.stepsPerformed.append(step);
    qCInfo(lcEditorRenderRecovery).noquote() << "renderRecovery step=" << toString(step)
                                             << "document=" << EditorLogging::documentKey(m_documentKey);
    if (step != EditorRenderRecoveryStep::refreshCompositing) {
        QPointer<CodeMirrorEditorCoordinator> self(this);
        captureTextBeforeRecovery([self, step] {
            if (self && !self->m_isTornDown)
                self->continueRecoveryWhenSaveSettles(step, 0);
        });
        return;
    }
    QPointer<CodeMirrorEditorCoordinator> self(this);
    const bool detached = renderHost.refreshCompositing && renderHost.refreshCompositing([self] {
        if (!self || self->m_isTornDown)
            return;
        self->performRenderHealthAction(self->renderHealth.policy.handleStepCompletion(self->renderHealth.now()));
    });
    if (!detached)
        endEpisodeFor(renderHealth.policy.episodeTrigger.has_value());
}

void CodeMirrorEditorCoordinator::continueRecoveryWhenSaveSettles(EditorRenderRecoveryStep step, double waited)
{
    if (m_isTornDown)
        return;
    const qint64 waitedMs = static_cast<qint64>(waited * 1000);
    if (callbacks.isSaveInFlight && callbacks.isSaveInFlight()) {
        if (waited < 10.0) {
            if (!renderHealth.reloadPendingSave)
                qCInfo(lcEditorRenderRecovery).noquote()
                    << "renderRecovery step=" << toString(step) << "deferred: save in flight";
            renderHealth.reloadPendingSave = true;
            QPointer<CodeMirrorEditorCoordinator> self(this);
            renderHealth.scheduler(0.1, [self, step, waited] {
                if (self)
                    self->continueRecoveryWhenSaveSettles(step, waited + 0.1);
            });
            return;
        }
        qCWarning(lcEditorRenderRecovery).noquote()
            << "renderRecovery step=" << toString(step) << "save still in flight after" << waitedMs
            << "ms; reloading from the adopted buffer";
    } else if (renderHealth.reloadPendingSave) {
        qCInfo(lcEditorRenderRecovery).noquote()
            << "renderRecovery step=" << toString(step) << "save finished after" << waitedMs << "ms; reloading";
    }
    renderHealth.reloadPendingSave = false;
    // The native text is made current once more: the save may have changed it.
    QPointer<CodeMirrorEditorCoordinator> self(this);
    captureTextBeforeRecovery([self, step] {
        if (self)
            self->applyRecoveryStep(step);
    });
}

void CodeMirrorEditorCoordinator::applyRecoveryStep(EditorRenderRecoveryStep step)
{
    if (m_isTornDown)
        return;
    renderHealth.awaitingRecoveryLoad = true;
    if (step != EditorRenderRecoveryStep::replaceWebView) {
        m_isLoaded = false;
        if (renderHost.reloadPage)
            renderHost.reloadPage();
        return;
    }
    const bool replaced = renderHost.replaceWebView && renderHost.replaceWebView();
    if (!replaced) {
        renderHealth.awaitingRecoveryLoad = false;
        endEpisodeFor(renderHealth.policy.episodeTrigger.has_value());
        return;
    }
    m_isLoaded = false;
}

void CodeMirrorEditorCoordinator::renderRecoveryLoadDidFinish()
{
    if (!renderHealth.awaitingRecoveryLoad)
        return;
    renderHealth.awaitingRecoveryLoad = false;
    performRenderHealthAction(renderHealth.policy.handleStepCompletion(renderHealth.now()));
}

void CodeMirrorEditorCoordinator::captureTextBeforeRecovery(std::function<void()> then)
{
    if (m_isLoaded && !m_isReadOnly && pageCall && !m_isTornDown) {
        auto fired = std::make_shared<bool>(false);
        const std::optional<QString> key = m_documentKey;
        QPointer<CodeMirrorEditorCoordinator> self(this);
        renderHealth.scheduler(2.0, [self, fired, key, then] {
            if (self)
                self->takeRecoveryFetchResult(fired, key, std::nullopt, then);
            else if (!*fired) {
                *fired = true;
                then();
            }
        });
        call(kFlushAndGetContent, {}, [self, fired, key, then](const QJsonValue& result, const QString& error) {
            const std::optional<QString> text = error.isEmpty() && result.isString()
                ? std::optional<QString>(result.toString())
                : std::nullopt;
            if (self)
                self->takeRecoveryFetchResult(fired, key, text, then);
            else if (!*fired) {
                *fired = true;
                then();
            }
        });
        return;
    }
    const QString current = callbacks.readText ? callbacks.readText() : QString();
    if (m_lastAdoptedRecoveryText && *m_lastAdoptedRecoveryText != current && m_recoveryDocumentKey == m_documentKey
        && !m_isReadOnly) {
        // The owner changed the text since the buffer was adopted: keep it.
        m_tableHandoffPending = false;
        TarvelEditorTableFlushCenter::removeHandoff(m_flushToken);
    } else {
        adoptRecoveryBuffer();
    }
    if (then)
        then();
}

void CodeMirrorEditorCoordinator::takeRecoveryFetchResult(const std::shared_ptr<bool>& fired,
                                                          const std::optional<QString>& key,
                                                          const std::optional<QString>& text,
                                                          const std::function<void()>& then)
{
    if (*fired)
        return;
    *fired = true;
    if (!m_isTornDown) {
        if (text && key == m_documentKey) {
            adoptText(*text);
        } else {
            adoptRecoveryBuffer();
        }
    }
    if (then)
        then();
}
