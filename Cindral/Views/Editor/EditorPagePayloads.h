#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>

struct TarvelEditorTypeSettings {
    double letterSpacing = 0.0;
    double paragraphSpacing = 0.0;
    double lineWidth = 760.0;
    QJsonObject toJson() const;
    bool operator==(const TarvelEditorTypeSettings&) const = default;
};

struct TarvelEditorPresentationSettings {
    enum class HeadingScale { compact, standard, generous };
    enum class TableDensity { compact, comfortable, spacious };
    enum class CalloutIntensity { subtle, standard, vivid };
    enum class MediaChrome { minimal, standard };
    enum class LinkTreatment { standard, emphasized };
    enum class CompletedTaskTreatment { standard, faded, hidden };

    bool codeWrapping = true;
    HeadingScale headingScale = HeadingScale::standard;
    TableDensity tableDensity = TableDensity::comfortable;
    bool tableStriping = false;
    CalloutIntensity calloutIntensity = CalloutIntensity::standard;
    MediaChrome mediaChrome = MediaChrome::minimal;
    LinkTreatment linkTreatment = LinkTreatment::standard;
    CompletedTaskTreatment completedTaskTreatment = CompletedTaskTreatment::faded;
    QJsonObject toJson() const;
    bool operator==(const TarvelEditorPresentationSettings&) const = default;
};

struct MarkdownEditorTextRange {
    qint64 location = 0;
    qint64 length = 0;
    bool operator==(const MarkdownEditorTextRange&) const = default;
};

// Everything the page is told about its look and behaviour. The theme and
// focus-mode payloads belong to their own types; they travel as JSON here.
struct EditorPageSettings {
    bool isDark = false;
    std::optional<QJsonObject> resolvedTheme;
    QString accentHex = QStringLiteral("#3b82f6");
    QString onAccentHex = QStringLiteral("#ffffff");
    QString paperColorHex;
    QString contentColorHex;
    QString surfaceColorHex = QStringLiteral("#fffefc");
    QString lineColorHex = QStringLiteral("#e2dfdb");
    QString displayFontFamilyCSS = QStringLiteral("\"New York\", \"Iowan Old Style\", Georgia, serif");
    QString fontFamilyCSS = QStringLiteral("-apple-system, BlinkMacSystemFont, \"SF Pro Text\", sans-serif");
    double fontSize = 15.0;
    double lineHeight = 1.5;
    TarvelEditorTypeSettings typeSettings;
    bool smartTypography = true;
    bool listNestingGuides = false;
    bool revealInlineSyntax = false;
    TarvelEditorPresentationSettings presentationSettings;
    QJsonObject focusConfiguration;
    bool isReadOnly = false;
    bool autofocus = false;
    bool livePreview = true;
    bool isSelectionToolbarEnabled = true;
    bool loadRemoteImagesInPreview = false;
    std::optional<MarkdownEditorTextRange> initialSelection;
    std::optional<QString> inlineTitleText;
    bool inlineTitleEditable = true;
    QString citationsJSON = QStringLiteral("{}");
    QString frontmatterVocabularyJSON = QStringLiteral("{}");
    QString lintDiagnosticsJSON = QStringLiteral("{\"revision\":\"\",\"issues\":[]}");
    QString assistCapabilitiesJSON = QStringLiteral("{\"enabled\":false}");
    bool operator==(const EditorPageSettings&) const = default;
};

enum class CodeMirrorPaneRole { single, source, preview };

// The values the page receives, built as JSON data.
namespace EditorPagePayloads {

// The five accessibility flags of the desktop, read now.
QJsonObject systemAppearance();

QString normalizedLineEndings(const QString& text);

struct LaunchArguments {
    bool richTableAuthoritativeCommits = false;
    bool richBlockRail = false;
};
LaunchArguments launchArguments(const QStringList& arguments);

// The second argument of TarvelCM.init.
QJsonObject initOptions(const EditorPageSettings& settings, const std::optional<QString>& documentKey,
                        CodeMirrorPaneRole paneRole, bool remoteImages, const LaunchArguments& launch);

struct LaunchInputs {
    QString text;
    EditorPageSettings settings;
    std::optional<QString> documentKey;
    CodeMirrorPaneRole paneRole = CodeMirrorPaneRole::single;
    bool remoteImages = false;
    std::optional<QString> mermaidLibrary;
    QString bundleVersion;
    LaunchArguments launch;
};
// The page document: it loads the channel script and the bundle, then starts
// the editor from a JSON data block. Nothing taken from the note is ever
// script text: the block escapes every "<" so no text can end it.
QByteArray launchDocument(const LaunchInputs& inputs);
QByteArray bundleMissingDocument();

// JSON text safe inside an HTML script element.
QByteArray scriptSafeJson(const QJsonObject& object);

} // namespace EditorPagePayloads
