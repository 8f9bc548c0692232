#include "Models/EditorWindowRequest.h"
#include "Models/FormatToolbarTypingCollapse.h"
#include "Models/MarkdownEditorTab.h"

#include <QTimeZone>

#include <gtest/gtest.h>

TEST(EditorWindowRequest, IdentityEqualityAndStoredForm)
{
    const EditorWindowRequest a{QStringLiteral("/v/a b.md"), QStringLiteral("/v"), QStringLiteral("a b")};
    EditorWindowRequest retitled = a;
    retitled.title = QStringLiteral("other");
    EXPECT_NE(a, retitled);
    EXPECT_EQ(a.identity(), retitled.identity());
    EXPECT_EQ(qHash(a), qHash(EditorWindowRequest(a)));
    EXPECT_EQ(EditorWindowRequest::forFile(QStringLiteral("/v/a b.md")), a);

    EXPECT_EQ(EditorWindowRequest::fromJson(a.toJson()), a);
    QJsonObject extra = a.toJson();
    extra.insert(QStringLiteral("version"), 2);
    EXPECT_EQ(EditorWindowRequest::fromJson(extra), a);
    for (const char* key : {"filePath", "vaultPath", "title"}) {
        QJsonObject missing = a.toJson();
        missing.remove(QString::fromLatin1(key));
        EXPECT_FALSE(EditorWindowRequest::fromJson(missing)) << key;
        QJsonObject wrongType = a.toJson();
        wrongType.insert(QString::fromLatin1(key), 1);
        EXPECT_FALSE(EditorWindowRequest::fromJson(wrongType)) << key;
    }
}

TEST(MarkdownEditorTab, RecordsCompareEveryField)
{
    MarkdownEditorTab tab;
    tab.id = QStringLiteral("t");
    MarkdownEditorTab other = tab;
    other.revisionState = cindral::DocumentRevisionState(QStringLiteral("saved"));
    EXPECT_NE(tab, other);

    ExternalMarkdownConflict conflict{QStringLiteral("t"), QStringLiteral("/v/a.md"), QStringLiteral("a.md"),
                                      QStringLiteral("disk"), QDateTime::currentDateTimeUtc(), false};
    const ExternalMarkdownConflict copy = conflict;
    conflict.isEncrypted = true;
    EXPECT_NE(conflict, copy);

    EXPECT_EQ(vaultItemCreationKindFromString(QStringLiteral("folder")), VaultItemCreationKind::folder);
    EXPECT_EQ(toString(VaultItemCreationKind::markdownFile), QStringLiteral("markdownFile"));
    EXPECT_FALSE(vaultItemCreationKindFromString(QStringLiteral("MarkdownFile")));
    EXPECT_FALSE(vaultItemCreationKindFromString(QString()));
}

TEST(FormatToolbarTypingCollapse, SteadyTypingCollapsesFormattingDoesNot)
{
    const QDateTime t0 = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
    const auto at = [&](double seconds) { return t0.addMSecs(static_cast<qint64>(seconds * 1000)); };
    FormatToolbarTypingCollapse collapse;
    EXPECT_FALSE(collapse.registerTextChange(at(0)));
    EXPECT_TRUE(collapse.registerTextChange(at(1.5))) << "1.5 s still counts as typing";
    EXPECT_FALSE(collapse.registerTextChange(at(3.1)));
    EXPECT_EQ(collapse.previousChangeAt, at(3.1));

    FormatToolbarTypingCollapse formatting;
    formatting.formattingUntil = at(11);
    EXPECT_FALSE(formatting.registerTextChange(at(10.2)));
    EXPECT_FALSE(formatting.registerTextChange(at(10.9)));
    EXPECT_FALSE(formatting.previousChangeAt);
    EXPECT_FALSE(formatting.registerTextChange(at(11.1)));
    EXPECT_TRUE(formatting.registerTextChange(at(11.5)));
    EXPECT_EQ(formatting.lastChangeAt, at(11.5));

    EXPECT_FALSE(FormatToolbarTypingCollapse::pointerMovedAway({0, 0}, {7.9, 0}));
    EXPECT_TRUE(FormatToolbarTypingCollapse::pointerMovedAway({0, 0}, {6, 6}));
    EXPECT_NE(FormatToolbarTypingCollapse{}, formatting);
}
