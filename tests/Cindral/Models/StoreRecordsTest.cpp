#include "Models/CaptureStatus.h"
#include "Models/StarredNote.h"
#include "Models/StoreErrors.h"
#include "Models/StoreNestedRecords.h"
#include "Models/StoreValueTypes.h"
#include "Models/TarvelGlobalShortcut.h"
#include "Models/VaultToolShortcut.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

TEST(CaptureStatus, ShowsTheLineOfEachCase)
{
    const struct {
        CaptureStatus status;
        const char* line;
    } cases[] = {
        {CaptureStatus::detected(QStringLiteral("confirm reminder")), "Detected confirm reminder"},
        {CaptureStatus::analyzed(QStringLiteral("No broken links to fix.")), "No broken links to fix."},
        {CaptureStatus::captured(QUrl::fromLocalFile(QStringLiteral("/v/Notes/Deep/2024-03.md"))),
         "Updated 2024-03.md"},
        {CaptureStatus::validation(QStringLiteral("Enter a valid note name.")), "Enter a valid note name."},
        {CaptureStatus::failure(QStringLiteral("Couldn't create note: disk full")), "Couldn't create note: disk full"},
        {CaptureStatus::idle(), "Ready"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.status.displayText(), QString::fromUtf8(c.line));
}

TEST(CaptureStatus, ComparesCaseAndPayload)
{
    EXPECT_NE(CaptureStatus::analyzed(QStringLiteral("x")), CaptureStatus::validation(QStringLiteral("x")));
    EXPECT_EQ(CaptureStatus::captured(QUrl::fromLocalFile(QStringLiteral("/a/b.md"))),
              CaptureStatus::captured(QUrl::fromLocalFile(QStringLiteral("/a/b.md"))));
    EXPECT_NE(CaptureStatus::captured(QUrl::fromLocalFile(QStringLiteral("/a/b.md"))),
              CaptureStatus::captured(QUrl::fromLocalFile(QStringLiteral("/a/c.md"))));
    EXPECT_EQ(CaptureStatus::idle(), CaptureStatus{});
}

TEST(StoreErrors, DescribeThemselvesWithTheirSentences)
{
    using R = RemoteMarkdownImageCacheError;
    EXPECT_EQ((R{R::Kind::httpFailure, {}, 404}).errorDescription(), QStringLiteral("Could not cache remote image."));
    EXPECT_EQ((R{R::Kind::requestFailed, QStringLiteral("timeout"), 0}).errorDescription(),
              QStringLiteral("Could not cache remote image."));
    EXPECT_EQ((R{R::Kind::unsupportedScheme, {}, 0}).errorDescription(),
              QStringLiteral("Only http and https remote images can be cached."));
    EXPECT_EQ(TarvelResearchSyncError::fileMissing(QString()).errorDescription(),
              QStringLiteral("The watched BibTeX file is missing: "));
    EXPECT_EQ(TarvelResearchError{}.errorDescription(),
              QStringLiteral("That BibTeX file did not contain any importable sources."));
}

TEST(StoreValueTypes, WebClipFolderMessages)
{
    using W = WebClipDestinationFolderCreationResult;
    EXPECT_EQ((W{W::Kind::alreadyExists, QStringLiteral("Clips")}).message(), QStringLiteral("Clips already exists."));
    EXPECT_EQ((W{W::Kind::created, QStringLiteral("Clips")}).message(), QStringLiteral("Created Clips."));
    EXPECT_EQ((W{W::Kind::failure, QStringLiteral("Disk full.")}).message(), QStringLiteral("Disk full."));
}

TEST(StoreValueTypes, RawValuesAreExactAndListInOrder)
{
    EXPECT_FALSE(fromRawValue<StarredNotesSort>(QStringLiteral("Title")));
    EXPECT_EQ(fromRawValue<StarredNotesSort>(QStringLiteral("title")), StarredNotesSort::title);
    EXPECT_EQ(allCases<StarredNotesGroup>().size(), 5);
    EXPECT_EQ(rawValue(TarvelTableCellNewlinePolicy::htmlBreak), QStringLiteral("htmlBreak"));
    EXPECT_EQ(settingsLabel(TarvelTableCellNewlinePolicy::htmlBreak), QStringLiteral("Convert to <br>"));
    EXPECT_EQ(settingsLabel(TarvelLocalDataAction::rebuildSearchIndex), QStringLiteral("Rebuild search index"));

    EXPECT_EQ(fromRawValue<VaultToolShortcut>(QStringLiteral("researchMode")), VaultToolShortcut::researchMode);
    for (const char* wrong : {"ResearchMode", "research_mode", ""})
        EXPECT_FALSE(fromRawValue<VaultToolShortcut>(QString::fromUtf8(wrong))) << wrong;
    const QList<VaultToolShortcut> tools = allCases<VaultToolShortcut>();
    ASSERT_EQ(tools.size(), 6);
    EXPECT_EQ(tools.first(), VaultToolShortcut::lenses);
    EXPECT_EQ(tools.last(), VaultToolShortcut::integrityCheck);
}

TEST(StoreValueTypes, NoteEditorFontPreferenceNeedsBothKeys)
{
    const NoteEditorFontPreference font{QStringLiteral("Georgia"), 17};
    EXPECT_EQ(NoteEditorFontPreference::fromJson(font.toJson()), font);
    EXPECT_FALSE(NoteEditorFontPreference::fromJson(QJsonObject{{QStringLiteral("fontName"), QStringLiteral("Georgia")}}));
    EXPECT_FALSE(NoteEditorFontPreference::fromJson(
        QJsonObject{{QStringLiteral("fontName"), 3}, {QStringLiteral("fontSize"), 17}}));
}

TEST(StoreNestedRecords, RequestsCompareByIdentityAlone)
{
    PaneLayoutRequest a{QUuid::createUuid(), SimplePaneLayout::editorOnly};
    PaneLayoutRequest b{QUuid::createUuid(), SimplePaneLayout::editorOnly};
    EXPECT_NE(a, b);
    PaneLayoutRequest sameID{a.id, SimplePaneLayout::all};
    EXPECT_EQ(a, sameID);

    PaletteWorkspaceRequest p;
    PaletteWorkspaceRequest q = p;
    q.target = PaletteWorkspaceRequest::Target::forTool(VaultToolShortcut::browseTags);
    EXPECT_EQ(p, q);
    EXPECT_NE(PaletteWorkspaceRequest::Target::forTool(VaultToolShortcut::browseTags),
              PaletteWorkspaceRequest::Target::forTool(VaultToolShortcut::vaultGraph));
    EXPECT_EQ(PaletteWorkspaceRequest::Target::of(PaletteWorkspaceRequest::Target::Kind::boards),
              PaletteWorkspaceRequest::Target::of(PaletteWorkspaceRequest::Target::Kind::boards));
}

TEST(StoreNestedRecords, RecordsCompareByTheirFields)
{
    EXPECT_FALSE(fromRawValue<InspectorDock>(QStringLiteral("Review")));
    EXPECT_EQ(fromRawValue<InspectorDock>(QStringLiteral("review")), InspectorDock::review);

    const QUrl file = QUrl::fromLocalFile(QStringLiteral("/v/paper.pdf"));
    const QUrl vault = QUrl::fromLocalFile(QStringLiteral("/v"));
    EXPECT_NE((PresentedPDF{file, vault, 3}), (PresentedPDF{file, vault, std::nullopt}));

    SelectedCitationScan scan{QStringLiteral("/v/a.md"), 7, {}, {QStringLiteral("doe2020")}};
    EXPECT_TRUE(scan.isCurrent(QStringLiteral("/v/a.md"), 7));
    EXPECT_FALSE(scan.isCurrent(QStringLiteral("/v/a.md"), 8));
    EXPECT_FALSE(scan.isCurrent(QStringLiteral("/v/b.md"), 7));
}

TEST(StoreNestedRecords, SourceFileTakesItsLanguageFromTheExtension)
{
    const QUrl vault = QUrl::fromLocalFile(QStringLiteral("/v"));
    const PresentedSourceFile unknown = PresentedSourceFile::make(QUrl::fromLocalFile(QStringLiteral("/v/x.zzqq")), vault);
    EXPECT_EQ(unknown.language, QStringLiteral("plaintext"));
    EXPECT_FALSE(unknown.isHTML);
    const PresentedSourceFile page = PresentedSourceFile::make(QUrl::fromLocalFile(QStringLiteral("/v/index.html")), vault);
    EXPECT_TRUE(page.isHTML);
}

TEST(StoreNestedRecords, VocabularyPayloadEncodesCompactly)
{
    EXPECT_EQ(FrontmatterVocabularyPayload{}.encoded(), QByteArray(R"({"keys":[],"values":{}})"));
    FrontmatterVocabularyPayload payload;
    payload.keys = {{QStringLiteral("Status"), 4}};
    payload.values.insert(QStringLiteral("status"), {QStringLiteral("draft")});
    const QJsonObject root = QJsonDocument::fromJson(payload.encoded()).object();
    EXPECT_EQ(root.value(QStringLiteral("keys")).toArray().first().toObject().value(QStringLiteral("k")).toString(),
              QStringLiteral("Status"));
    EXPECT_EQ(root.value(QStringLiteral("keys")).toArray().first().toObject().value(QStringLiteral("n")).toInt(), 4);
    EXPECT_EQ(root.value(QStringLiteral("values")).toObject().value(QStringLiteral("status")).toArray().size(), 1);
}

TEST(StoreNestedRecords, ReminderPromptReadsAsAQuestion)
{
    ReminderConfirmation confirmation{QUuid::createUuid(), ReminderConfirmationSource::composer, QStringLiteral("call Ana friday"),
                                      QDateTime(QDate(2024, 3, 5), QTime(14, 25), Qt::LocalTime)};
    const QString prompt = confirmation.promptText();
    EXPECT_TRUE(prompt.startsWith(QStringLiteral("I'll remind you on "))) << prompt.toStdString();
    EXPECT_TRUE(prompt.endsWith(QStringLiteral(" \u2014 confirm?"))) << prompt.toStdString();
    EXPECT_TRUE(prompt.contains(QStringLiteral("2024")));
}

TEST(GlobalShortcuts, RoundTripAndRejectDamagedEntries)
{
    const TarvelGlobalShortcut shortcut{9, 0x1800, false};
    EXPECT_EQ(TarvelGlobalShortcut::fromJson(shortcut.toJson()), shortcut);
    EXPECT_FALSE(TarvelGlobalShortcut::fromJson(QJsonObject{{QStringLiteral("keyCode"), -1},
                                                            {QStringLiteral("modifiers"), 0},
                                                            {QStringLiteral("isEnabled"), true}}));
    EXPECT_FALSE(TarvelGlobalShortcut::fromJson(QJsonObject{{QStringLiteral("keyCode"), 1}}));
    const GlobalShortcutTable builtIns = builtInGlobalShortcuts();
    EXPECT_EQ(builtIns.value(GlobalShortcutAction::quickCapture), (TarvelGlobalShortcut{49, 0x1800, true}));
    EXPECT_FALSE(builtIns.contains(GlobalShortcutAction::showTarvel));
}

TEST(StarredNote, MissingFilesSayMissing)
{
    EXPECT_EQ(StarredNote::detailText(QStringLiteral("Projects/a.md"), true), QStringLiteral("Missing \u2022 Projects/a.md"));
    EXPECT_EQ(StarredNote::detailText(QStringLiteral("Projects/a.md"), false), QStringLiteral("Projects/a.md"));
}
