#include "Views/Editor/EditorBundle.h"
#include "Views/Editor/EditorPagePayloads.h"

#include <QJsonDocument>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QJsonObject launchData(const QByteArray& html)
{
    static const QRegularExpression block(
        QStringLiteral("<script type=\"application/json\" id=\"tarvel-launch\">(.*?)</script>"),
        QRegularExpression::DotMatchesEverythingOption);
    const auto match = block.match(QString::fromUtf8(html));
    if (!match.hasMatch())
        return {};
    return QJsonDocument::fromJson(match.captured(1).toUtf8()).object();
}

} // namespace

TEST(EditorPagePayloads, LaunchDocumentCarriesTextAsDataThatCannotEndItsScript)
{
    EditorPagePayloads::LaunchInputs inputs;
    inputs.text = QStringLiteral("a </script><script>alert(1)</script> \"quoted\" \\ \r\n<!-- x");
    inputs.documentKey = QStringLiteral("/vault/a </script>.md");
    inputs.bundleVersion = QStringLiteral("0123abcd");
    const QByteArray html = EditorPagePayloads::launchDocument(inputs);

    // Exactly the fixed script elements end; nothing from the note does.
    EXPECT_EQ(html.count("</script>"), 4);
    EXPECT_TRUE(html.contains("tarvelasset://h/__editor_bundle__?v=0123abcd"));
    EXPECT_LT(html.indexOf("qwebchannel.js"), html.indexOf("__editor_bundle__"));
    const QJsonObject data = launchData(html);
    EXPECT_EQ(data.value(QStringLiteral("text")).toString(), inputs.text) << "the page gets the text unchanged";
    EXPECT_EQ(data.value(QStringLiteral("documentToken")).toString(), *inputs.documentKey);
    EXPECT_EQ(data.value(QStringLiteral("options")).toObject().value(QStringLiteral("documentToken")).toString(),
              *inputs.documentKey);
}

TEST(EditorPagePayloads, InitOptionsFollowTheSettings)
{
    EditorPageSettings settings;
    settings.initialSelection = MarkdownEditorTextRange{3, 4};
    settings.isReadOnly = true;
    settings.autofocus = true;
    settings.inlineTitleText = QStringLiteral("Title");
    auto options = EditorPagePayloads::initOptions(settings, std::nullopt, CodeMirrorPaneRole::preview, false, {});
    EXPECT_EQ(options.value(QStringLiteral("initialSelection")).toObject(),
              (QJsonObject{{QStringLiteral("anchor"), 3}, {QStringLiteral("head"), 7}}));
    EXPECT_FALSE(options.value(QStringLiteral("editable")).toBool());
    EXPECT_FALSE(options.value(QStringLiteral("autofocus")).toBool());
    EXPECT_TRUE(options.value(QStringLiteral("splitPreview")).toBool());
    EXPECT_EQ(options.value(QStringLiteral("documentToken")).toString(), QString());
    EXPECT_EQ(options.value(QStringLiteral("preserveLineEndings")), true) << "the page keeps the note's line breaks";
    EXPECT_FALSE(options.value(QStringLiteral("inlineTitle")).toObject().value(QStringLiteral("editable")).toBool());

    settings.initialSelection = MarkdownEditorTextRange{3, -1};
    options = EditorPagePayloads::initOptions(settings, std::nullopt, CodeMirrorPaneRole::single, false, {});
    EXPECT_TRUE(options.value(QStringLiteral("initialSelection")).isNull());
}

TEST(EditorPagePayloads, LaunchArgumentsAndSettingsPayloads)
{
    using EditorPagePayloads::launchArguments;
    EXPECT_TRUE(launchArguments({QStringLiteral("--enable-rich-table-authoritative-commits")}).richTableAuthoritativeCommits);
    EXPECT_FALSE(launchArguments({QStringLiteral("--enable-rich-table-authoritative-commits"),
                                  QStringLiteral("--disable-rich-table-authoritative-commits")})
                     .richTableAuthoritativeCommits);
    EXPECT_TRUE(launchArguments({QStringLiteral("--enable-rich-block-rail")}).richBlockRail);

    EXPECT_EQ(TarvelEditorTypeSettings{}.toJson().value(QStringLiteral("lineCharacters")).toDouble(), 76.0);
    EXPECT_EQ((TarvelEditorTypeSettings{0, 0, 705.0}).toJson().value(QStringLiteral("lineCharacters")).toDouble(), 70.5);
    EXPECT_EQ((TarvelEditorTypeSettings{0, 0, -1}).toJson().value(QStringLiteral("lineCharacters")).toDouble(), 0.0);
    const QJsonObject presentation = TarvelEditorPresentationSettings{}.toJson();
    EXPECT_EQ(presentation.value(QStringLiteral("tableDensity")).toString(), QStringLiteral("comfortable"));
    EXPECT_EQ(presentation.value(QStringLiteral("completedTaskTreatment")).toString(), QStringLiteral("faded"));
    EXPECT_EQ(presentation.value(QStringLiteral("mediaChrome")).toString(), QStringLiteral("minimal"));

    EXPECT_EQ(EditorPagePayloads::normalizedLineEndings(QStringLiteral("a\r\nb\rc\n")), QStringLiteral("a\nb\nc\n"));
}

TEST(EditorBundle, CacheVersionFollowsTheContentNotTheSize)
{
    const QByteArray a("window.TarvelCM = 1;");
    const QByteArray b("window.TarvelCM = 2;");
    ASSERT_EQ(a.size(), b.size());
    EXPECT_NE(EditorBundle::contentVersion(a), EditorBundle::contentVersion(b));
    EXPECT_EQ(EditorBundle::contentVersion(a), EditorBundle::contentVersion(QByteArray(a)));
}
