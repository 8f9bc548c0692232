#include "Models/EditorWindowRequest.h"
#include "Models/MarkdownEditorTab.h"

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
