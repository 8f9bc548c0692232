#include "Views/Editor/EditorPagePayloads.h"

#include <QJsonDocument>
#include <QSettings>

#include <limits>

namespace {

template <typename E, std::size_t N>
QString caseName(E value, const char* const (&names)[N])
{
    const auto index = static_cast<std::size_t>(value);
    return index < N ? QString::fromLatin1(names[index]) : QString();
}

} // namespace

QJsonObject TarvelEditorTypeSettings::toJson() const
{
    return QJsonObject{
        {QStringLiteral("letterSpacing"), letterSpacing},
        {QStringLiteral("paragraphSpacing"), paragraphSpacing},
        {QStringLiteral("lineWidth"), lineWidth},
        {QStringLiteral("lineCharacters"), lineWidth > 0 ? lineWidth / 10.0 : 0.0},
    };
}

QJsonObject TarvelEditorPresentationSettings::toJson() const
{
    static const char* const headings[] = {"compact", "standard", "generous"};
    static const char* const densities[] = {"compact", "comfortable", "spacious"};
    static const char* const callouts[] = {"subtle", "standard", "vivid"};
    static const char* const chromes[] = {"minimal", "standard"};
    static const char* const links[] = {"standard", "emphasized"};
    static const char* const tasks[] = {"standard", "faded", "hidden"};
    return QJsonObject{
        {QStringLiteral("codeWrapping"), codeWrapping},
        {QStringLiteral("headingScale"), caseName(headingScale, headings)},
        {QStringLiteral("tableDensity"), caseName(tableDensity, densities)},
        {QStringLiteral("tableStriping"), tableStriping},
        {QStringLiteral("calloutIntensity"), caseName(calloutIntensity, callouts)},
        {QStringLiteral("mediaChrome"), caseName(mediaChrome, chromes)},
        {QStringLiteral("linkTreatment"), caseName(linkTreatment, links)},
        {QStringLiteral("completedTaskTreatment"), caseName(completedTaskTreatment, tasks)},
    };
}

namespace EditorPagePayloads {

QJsonObject systemAppearance()
{
    // The desktop offers no standard switches for these; the user's own
    // overrides live under the application's preferences.
    const QSettings settings;
    const auto flag = [&](const char* key) { return settings.value(QLatin1String(key), false).toBool(); };
    return QJsonObject{
        {QStringLiteral("increaseContrast"), flag("tarvel.accessibility.increaseContrast")},
        {QStringLiteral("reduceMotion"), flag("tarvel.accessibility.reduceMotion")},
        {QStringLiteral("reduceTransparency"), flag("tarvel.accessibility.reduceTransparency")},
        {QStringLiteral("differentiateWithoutColor"), flag("tarvel.accessibility.differentiateWithoutColor")},
        {QStringLiteral("showScrollbars"),
         settings.value(QStringLiteral("AppleShowScrollBars")).toString() == QLatin1String("Always")},
    };
}

QString normalizedLineEndings(const QString& text)
{
    if (!text.contains(QLatin1Char('\r')))
        return text;
    QString result = text;
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

LaunchArguments launchArguments(const QStringList& arguments)
{
    LaunchArguments result;
    result.richTableAuthoritativeCommits = arguments.contains(QStringLiteral("--enable-rich-table-authoritative-commits"))
        && !arguments.contains(QStringLiteral("--disable-rich-table-authoritative-commits"));
    result.richBlockRail = arguments.contains(QStringLiteral("--enable-rich-block-rail"));
    return result;
}

QJsonObject initOptions(const EditorPageSettings& s, const std::optional<QString>& documentKey,
                        CodeMirrorPaneRole paneRole, bool remoteImages, const LaunchArguments& launch)
{
    QJsonValue selection(QJsonValue::Null);
    if (s.initialSelection && s.initialSelection->location >= 0 && s.initialSelection->length >= 0
        && s.initialSelection->location != std::numeric_limits<qint64>::max()) {
        selection = QJsonObject{
            {QStringLiteral("anchor"), static_cast<double>(s.initialSelection->location)},
            {QStringLiteral("head"), static_cast<double>(s.initialSelection->location + s.initialSelection->length)},
        };
    }
    QJsonObject options{
        {QStringLiteral("resolvedTheme"), s.resolvedTheme ? QJsonValue(*s.resolvedTheme) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("dark"), s.isDark},
        {QStringLiteral("livePreview"), s.livePreview},
        {QStringLiteral("editable"), !s.isReadOnly},
        {QStringLiteral("splitPreview"), paneRole == CodeMirrorPaneRole::preview},
        {QStringLiteral("autofocus"), s.autofocus && !s.isReadOnly},
        {QStringLiteral("initialSelection"), selection},
        {QStringLiteral("documentToken"), documentKey.value_or(QString())},
        {QStringLiteral("richTableAuthoritativeCommits"), launch.richTableAuthoritativeCommits},
        {QStringLiteral("richBlockRail"), launch.richBlockRail},
        {QStringLiteral("focusMode"), s.focusConfiguration},
        {QStringLiteral("paperStyle"), s.paperColorHex},
        {QStringLiteral("contentColor"), s.contentColorHex},
        {QStringLiteral("surfaceColor"), s.surfaceColorHex},
        {QStringLiteral("lineColor"), s.lineColorHex},
        {QStringLiteral("displayFontFamily"), s.displayFontFamilyCSS},
        {QStringLiteral("fontSize"), s.fontSize},
        {QStringLiteral("fontFamily"), s.fontFamilyCSS},
        {QStringLiteral("typeSettings"), s.typeSettings.toJson()},
        {QStringLiteral("lineHeight"), s.lineHeight},
        {QStringLiteral("smartTypography"), s.smartTypography},
        {QStringLiteral("listNestingGuides"), s.listNestingGuides},
        {QStringLiteral("revealInlineSyntax"), s.revealInlineSyntax},
        {QStringLiteral("presentationSettings"), s.presentationSettings.toJson()},
        {QStringLiteral("remoteImages"), remoteImages},
        // The note keeps its own line breaks, and offsets count them as written.
        {QStringLiteral("preserveLineEndings"), true},
    };
    if (s.inlineTitleText) {
        options.insert(QStringLiteral("inlineTitle"),
                       QJsonObject{{QStringLiteral("text"), *s.inlineTitleText},
                                   {QStringLiteral("editable"), s.inlineTitleEditable && !s.isReadOnly}});
    }
    return options;
}

QByteArray scriptSafeJson(const QJsonObject& object)
{
    QByteArray json = QJsonDocument(object).toJson(QJsonDocument::Compact);
    // "<" only occurs inside JSON strings, where \u003c means the same.
    json.replace("<", "\\u003c");
    return json;
}

QByteArray launchDocument(const LaunchInputs& in)
{
    const QJsonObject data{
        {QStringLiteral("text"), in.text},
        {QStringLiteral("options"),
         initOptions(in.settings, in.documentKey, in.paneRole, in.remoteImages, in.launch)},
        {QStringLiteral("dark"), in.settings.isDark},
        {QStringLiteral("accent"), in.settings.accentHex},
        {QStringLiteral("onAccent"), in.settings.onAccentHex},
        {QStringLiteral("systemAppearance"), systemAppearance()},
        {QStringLiteral("citations"), in.settings.citationsJSON},
        {QStringLiteral("frontmatterVocabulary"), in.settings.frontmatterVocabularyJSON},
        {QStringLiteral("lintDiagnostics"), in.settings.lintDiagnosticsJSON},
        {QStringLiteral("mermaid"), in.mermaidLibrary ? QJsonValue(*in.mermaidLibrary) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("documentToken"), in.documentKey.value_or(QString())},
    };
    QByteArray html;
    html += "<!DOCTYPE html><html><head><meta charset=\"utf-8\">\n";
    html += "<style>html,body{margin:0;height:100%;background:transparent;}#editor-root{height:100%;}</style>\n";
    html += "</head><body><div id=\"editor-root\"></div>\n";
    html += "<script src=\"tarvelasset://h/qwebchannel.js\"></script>";
    html += "<script src=\"tarvelasset://h/__editor_bundle__?v=" + in.bundleVersion.toLatin1() + "\"></script>\n";
    html += "<script type=\"application/json\" id=\"tarvel-launch\">" + scriptSafeJson(data) + "</script>";
    html += "<script>(function () {\n"
            "var l = JSON.parse(document.getElementById('tarvel-launch').textContent);\n"
            "var root = document.documentElement;\n"
            "root.dataset.theme = l.dark ? 'dark' : 'light';\n"
            "root.style.setProperty('--tarvel-accent', l.accent);\n"
            "root.style.setProperty('--tarvel-on-accent', l.onAccent);\n"
            "var cm = window.TarvelCM;\n"
            "cm.init(l.text, l.options);\n"
            "cm.setSystemAppearance(l.systemAppearance);\n"
            "cm.setCitations(l.citations);\n"
            "cm.setFrontmatterVocabulary(l.frontmatterVocabulary);\n"
            "cm.setLintDiagnostics(l.lintDiagnostics);\n"
            "if (l.mermaid !== null) cm.provideMermaidLibrary(l.mermaid);\n"
            "requestAnimationFrame(function () {\n"
            "  window.webkit.messageHandlers.tarvelCMContentReady.postMessage({\n"
            "    documentToken: l.documentToken,\n"
            "    loadTiming: (cm.debugLastLoadTiming && cm.debugLastLoadTiming()) || null\n"
            "  });\n"
            "});\n"
            "})();</script>\n";
    html += "</body></html>";
    return html;
}

QByteArray bundleMissingDocument()
{
    return "<!DOCTYPE html><html><body style=\"font-family:system-ui,sans-serif;padding:16px;color:#900\">"
           "CodeMirror bundle missing. Build the editor's web sources (Resources/editor) with the normal build."
           "</body></html>";
}

} // namespace EditorPagePayloads
