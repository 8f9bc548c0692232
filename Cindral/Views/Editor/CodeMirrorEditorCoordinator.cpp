#include "Views/Editor/CodeMirrorEditorCoordinator.h"

#include "Views/Editor/EditorBundle.h"
#include "Views/Editor/EditorAttachmentOpening.h"
#include "Views/Editor/TarvelAssetSchemeHandler.h"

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
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QUrl>

Q_LOGGING_CATEGORY(lcEditorBridge, "com.tarvel.perf.editor-bridge")
Q_LOGGING_CATEGORY(lcCodeMirror, "com.ostrevanco.tarvel.CodeMirror")

namespace {

const QString kTransformMode = QStringLiteral("transform");

std::optional<qint64> integerValue(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    return static_cast<qint64>(value.toDouble());
}

} // namespace

CodeMirrorEditorCoordinator::CodeMirrorEditorCoordinator(QObject* parent)
    : QObject(parent)
{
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
}

bool CodeMirrorEditorCoordinator::isCurrentDocument(const QJsonObject& body) const
{
    const QJsonValue token = body.value(QStringLiteral("documentToken"));
    return (token.isString() ? token.toString() : QString()) == m_documentKey.value_or(QString());
}

void CodeMirrorEditorCoordinator::resetPrimaryBuffer(const QString& text)
{
    m_primaryTextBuffer.reset(EditorPagePayloads::normalizedLineEndings(text), 0);
    m_primaryDocumentKey = m_documentKey;
    m_checkpointResyncPending = false;
}

EditorPagePayloads::LaunchInputs CodeMirrorEditorCoordinator::prepareLaunch(const EditorPageSettings& settings)
{
    const QString text = callbacks.readText ? callbacks.readText() : QString();
    m_isLoaded = false;
    m_isReadOnly = settings.isReadOnly;
    m_autofocus = settings.autofocus && !settings.isReadOnly;
    m_initialSelection = settings.initialSelection;
    m_lastKnownSelection = settings.initialSelection;
    m_presentationSettings = settings.presentationSettings;
    m_lastPushedToJS = text;
    m_lastSyncedDocumentKey = m_documentKey;
    m_recoveryText = text;
    m_recoveryDocumentKey = m_documentKey;
    resetPrimaryBuffer(text);

    EditorPagePayloads::LaunchInputs inputs;
    inputs.text = text;
    inputs.settings = settings;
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
    m_isLoaded = true;
    pushSettings(settings);
}

void CodeMirrorEditorCoordinator::pageProcessTerminated()
{
    if (m_isTornDown)
        return;
    m_isLoaded = false;
    const bool adopted = adoptRecoveryBuffer();
    qCWarning(lcCodeMirror) << "webContentProcessTerminated adoptedRecoveryBuffer=" << adopted;
}

bool CodeMirrorEditorCoordinator::adoptRecoveryBuffer()
{
    m_tableHandoffPending = false;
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
        if (callbacks.onScrollAnchor)
            callbacks.onScrollAnchor(pos.toDouble(), anchor);
    } else if (name == QLatin1String("tarvelCMSplitTaskToggle")) {
        // Only a preview pane of a split editor toggles tasks in its source.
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
        QString copy = EditorPagePayloads::normalizedLineEndings(m_recoveryText);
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
        m_tableHandoffPending = pending.toBool();
    } else if (name == QLatin1String("tarvelCMNativeFind")) {
        if (!body.isObject() || !object.value(QStringLiteral("documentToken")).isString() || !isCurrentDocument(object))
            return;
        emit nativeFindRequested(object.value(QStringLiteral("query")).toString(),
                                 object.value(QStringLiteral("replacement")).toString(),
                                 object.value(QStringLiteral("showReplace")).toBool(false));
    } else if (name == QLatin1String("tarvelCMNativeContextMenu")) {
        if (!object.value(QStringLiteral("menuID")).isString()
            || !object.value(QStringLiteral("documentToken")).isString() || !isCurrentDocument(object))
            return;
        emit nativeContextMenuRequested(object);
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
    // Choosing a file from a dialog is not offered here; the page treats null as nothing chosen.
    reply(null);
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
        if (self->callbacks.onContentApplied)
            self->callbacks.onContentApplied(token);
    };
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

void CodeMirrorEditorCoordinator::pushSettings(const EditorPageSettings& s)
{
    m_isReadOnly = s.isReadOnly;
    m_autofocus = s.autofocus && !s.isReadOnly;
    m_initialSelection = s.initialSelection;
    if (!m_isLoaded)
        return;
    if (s.resolvedTheme) {
        pushSetting(QStringLiteral("setResolvedTheme"), QJsonArray{*s.resolvedTheme});
    } else {
        pushSetting(QStringLiteral("setDark"), QJsonArray{s.isDark});
        pushSetting(QStringLiteral("setAccentColors"), QJsonArray{s.accentHex, s.onAccentHex});
        pushSetting(QStringLiteral("setPaperStyle"), QJsonArray{s.paperColorHex});
        pushSetting(QStringLiteral("setContentColor"), QJsonArray{s.contentColorHex});
    }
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
    m_lastHandledCommandID = command.id;
    const auto pageCall = command.pageCall();
    if (!pageCall.functionName.isEmpty())
        call(pageCall.functionName, pageCall.args);
    return command.id;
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
    call(QStringLiteral("flushAndGetContent"), {},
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
    m_isTornDown = true;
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
