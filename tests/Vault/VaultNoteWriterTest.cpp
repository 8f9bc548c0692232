#include "Vault/VaultNoteWriter.h"

#include "QtPrinters.h"
#include "TempVault.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace cindral;
using namespace cindral::VaultNoteWriter;
using Kind = WriteError::Kind;

namespace {

template <typename T>
std::optional<Kind> errorKind(const std::expected<T, WriteError>& result)
{
    return result ? std::nullopt : std::optional<Kind>(result.error().kind);
}

} // namespace

TEST(VaultNoteWriter, CreatesNotesUnderCleanedNames)
{
    TempVault v;
    v.mkdir(QStringLiteral("Projects"));
    struct Case { const char* name; const char* path; };
    const Case cases[] = {
        {"a/b:c", "a-b-c.md"}, {"Idea.md", "Idea.md"}, {"Idea2.MD", "Idea2.MD"}, {"notes.markdown", "notes.markdown.md"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(createMarkdown(v.path(), std::nullopt, QString::fromUtf8(c.name))->relativePath,
                  QString::fromUtf8(c.path)) << c.name;

    const auto plan = createMarkdown(v.path(), QStringLiteral("//Projects/"), QStringLiteral(" Plan "));
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->relativePath, QStringLiteral("Projects/Plan.md"));
    EXPECT_EQ(plan->text, QStringLiteral("# Plan\n\n"));
    EXPECT_EQ(v.read(QStringLiteral("Projects/Plan.md")), QByteArray("# Plan\n\n"));
    EXPECT_NEAR(plan->mtime, modificationTime(v.filePath("Projects/Plan.md")), 1e-9);

    const auto again = createMarkdown(v.path(), QStringLiteral("Projects"), QStringLiteral("Plan"));
    ASSERT_EQ(errorKind(again), Kind::Conflict);
    EXPECT_NEAR(again.error().mtime, plan->mtime, 1e-9);
    const auto second = createMarkdownUnique(v.path(), QStringLiteral("Projects"), QStringLiteral("Plan"));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->relativePath, QStringLiteral("Projects/Plan 2.md"));
    EXPECT_EQ(second->text, QStringLiteral("# Plan 2\n\n"));

    const auto blank = createMarkdown(v.path(), std::nullopt, QStringLiteral("   "));
    ASSERT_EQ(errorKind(blank), Kind::PathRejected);
    EXPECT_EQ(blank.error().text, QStringLiteral("   "));
    EXPECT_EQ(createMarkdown(v.path(), QStringLiteral("Missing"), QStringLiteral("x")).error(),
              (WriteError{Kind::WriteFailed, QStringLiteral("parent folder does not exist")}));
    EXPECT_EQ(createMarkdown(v.path(), QStringLiteral("/../out/"), QStringLiteral("x")).error(),
              (WriteError{Kind::PathRejected, QStringLiteral("../out")}));
}

TEST(VaultNoteWriter, UniqueNamesGiveUpAfterTenThousand)
{
    TempVault v;
    v.write(QStringLiteral("Plan.md"), QByteArray("x"));
    for (int n = 2; n <= 10000; ++n)
        v.write(QStringLiteral("Plan %1.md").arg(n), QByteArray());
    EXPECT_EQ(createMarkdownUnique(v.path(), std::nullopt, QStringLiteral("Plan")).error(),
              (WriteError{Kind::WriteFailed, QStringLiteral("could not find a free name for Plan")}));
}

TEST(VaultNoteWriter, WritesOnlyOverTheVersionThatWasRead)
{
    TempVault v;
    const auto created = createMarkdown(v.path(), std::nullopt, QStringLiteral("n"));
    ASSERT_TRUE(created);
    const double base = created->mtime;

    EXPECT_TRUE(write(v.path(), QStringLiteral("n.md"), QStringLiteral("close enough"), base + 0.00005));
    EXPECT_EQ(v.read(QStringLiteral("n.md")), QByteArray("close enough"));
    const double now = modificationTime(v.filePath("n.md"));
    const auto stale = write(v.path(), QStringLiteral("n.md"), QStringLiteral("lost"), now + 0.001);
    ASSERT_EQ(errorKind(stale), Kind::Conflict);
    EXPECT_NEAR(stale.error().mtime, now, 1e-9);
    EXPECT_EQ(v.read(QStringLiteral("n.md")), QByteArray("close enough"));

    EXPECT_TRUE(write(v.path(), QStringLiteral("n.md"), QStringLiteral("forced"), std::nullopt));
    EXPECT_TRUE(write(v.path(), QStringLiteral("new/deep/x.md"), QStringLiteral("x"), 123.0));
    EXPECT_EQ(v.read(QStringLiteral("new/deep/x.md")), QByteArray("x"));

    v.write(QStringLiteral("bad.md"), QByteArray("\xFF"));
    EXPECT_EQ(write(v.path(), QStringLiteral("bad.md"), QStringLiteral("x"), std::nullopt).error(),
              (WriteError{Kind::UnreadableExisting, QStringLiteral("bad.md")}));
    EXPECT_EQ(v.read(QStringLiteral("bad.md")), QByteArray("\xFF"));
    EXPECT_EQ(errorKind(write(v.path(), QStringLiteral("../x.md"), QStringLiteral("x"), std::nullopt)),
              Kind::PathRejected);
}

TEST(VaultNoteWriter, CreatesNotesFromTemplates)
{
    TempVault v;
    v.write(QStringLiteral("Templates/Meeting.md"), QByteArray("# {{title}}\n{{date}}\n{{cursor}}"));
    v.mkdir(QStringLiteral("Meetings"));
    const auto fixedNow = [] { return QDateTime(QDate(2024, 5, 3), QTime(9, 30)); };

    const auto first = createMarkdownFromTemplate(v.path(), QStringLiteral("Meetings"),
                                                  QStringLiteral("Templates/Meeting.md"), fixedNow);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->relativePath, QStringLiteral("Meetings/Meeting.md"));
    EXPECT_EQ(first->text, QStringLiteral("# Meeting\n2024-05-03\n"));
    EXPECT_EQ(first->cursorOffset, first->text.size());
    EXPECT_EQ(v.read(QStringLiteral("Meetings/Meeting.md")), first->text.toUtf8());

    const auto second = createMarkdownFromTemplate(v.path(), QStringLiteral("Meetings"),
                                                   QStringLiteral("Templates/Meeting.md"), fixedNow);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->relativePath, QStringLiteral("Meetings/Meeting 2.md"));
    EXPECT_TRUE(second->text.startsWith(QLatin1String("# Meeting 2\n")));

    EXPECT_EQ(createMarkdownFromTemplate(v.path(), QStringLiteral("Meetings"), QStringLiteral("Templates/None.md")).error(),
              (WriteError{Kind::UnreadableExisting, QStringLiteral("Templates/None.md")}));
    EXPECT_EQ(QDir(v.filePath("Meetings")).entryList(QDir::Files).size(), 2);
}
