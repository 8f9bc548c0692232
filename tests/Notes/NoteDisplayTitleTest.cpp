#include "Notes/NoteDisplayTitle.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace cindral;

TEST(NoteDisplayTitle, SourcesInOrder)
{
    const QString declared = QStringLiteral("---\nTitle: Declared\n---\n# Heading\n");
    EXPECT_EQ(NoteDisplayTitle::resolvedNoteTitle(declared, QStringLiteral("Untitled 3")), QStringLiteral("Declared"));
    EXPECT_EQ(NoteDisplayTitle::resolvedDisplayTitle(declared, QStringLiteral("x")), QStringLiteral("Declared"));

    const QString draft = QStringLiteral("\n# Project kickoff\nmore");
    EXPECT_EQ(NoteDisplayTitle::resolvedNoteTitle(draft, QStringLiteral("Untitled 2")), QStringLiteral("Project kickoff"));
    EXPECT_EQ(NoteDisplayTitle::resolvedDisplayTitle(draft, QStringLiteral("Untitled 2")), QStringLiteral("Untitled 2"));
    EXPECT_EQ(NoteDisplayTitle::resolvedNoteTitle(draft, QStringLiteral("my-draft")), QStringLiteral("My Draft"));
    EXPECT_EQ(NoteDisplayTitle::resolvedNoteTitle(std::nullopt, QStringLiteral("Untitled")), QStringLiteral("Untitled"));

    // Whole numbers, lists and blank titles.
    EXPECT_EQ(NoteDisplayTitle::frontmatterTitle(QStringLiteral("---\ntitle: 2024\n---")), QStringLiteral("2024"));
    EXPECT_EQ(NoteDisplayTitle::frontmatterTitle(QStringLiteral("---\ntitle: [a, b]\n---")), QStringLiteral("a, b"));
    EXPECT_EQ(NoteDisplayTitle::frontmatterTitle(QStringLiteral("---\ntitle: '  '\nTITLE: Second\n---")),
              QStringLiteral("Second"));
    EXPECT_EQ(NoteDisplayTitle::frontmatterTitle(QStringLiteral("---\ntitle: '  '\n---")), std::nullopt);
    EXPECT_EQ(NoteDisplayTitle::resolvedNoteTitle(QStringLiteral("---\ntitle: ' '\n---\nok\n| a |"),
                                                  QStringLiteral("Untitled")),
              QStringLiteral("Untitled"));
}

TEST(NoteDisplayTitle, UntitledPlaceholders)
{
    for (const char* yes : {"Untitled", "Untitled 12", "Untitled\t3"})
        EXPECT_TRUE(NoteDisplayTitle::isUntitledPlaceholderName(QString::fromUtf8(yes))) << yes;
    for (const char* no : {"untitled", "Untitled draft", "Untitled-2", "Untitled ", " Untitled"})
        EXPECT_FALSE(NoteDisplayTitle::isUntitledPlaceholderName(QString::fromUtf8(no))) << no;
}

TEST(NoteDisplayTitle, DraftNames)
{
    struct Case { const char* text; std::optional<QString> name; };
    const Case cases[] = {
        {"- [ ] Call [[Supplier Review|review]] about **budget**", QStringLiteral("Call Supplier Review about budget")},
        {"---\nok\n| a | b |", std::nullopt},
        {"---\na: 1\n---", std::nullopt},
        {"---\na: 1\n---\n\n> Quote   here", QStringLiteral("Quote here")},
        {"---\nunclosed", QStringLiteral("unclosed")},
        {"```\n***\nab\n![Alt text](x.png) and ![[pic.png]] [link](http://x)", QStringLiteral("Alt text and link")},
        {"1. ~~Struck~~ `code`", QStringLiteral("Struck code")},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NoteDisplayTitle::suggestedDraftName(QString::fromUtf8(c.text)), c.name) << c.text;

    const QString longLine = QStringLiteral("%1 %2").arg(QString(59, u'a'), QString(20, u'b'));
    EXPECT_EQ(NoteDisplayTitle::suggestedDraftName(longLine), QString(59, u'a'));
    const QString accents = QString(70, u'e').replace(u'e', QStringLiteral("e\u0301"));
    EXPECT_EQ(NoteDisplayTitle::suggestedDraftName(accents)->size(), 120);
}

TEST(NoteDisplayTitle, HumanizedFileNames)
{
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"meeting-notes", "Meeting Notes"},
        {"meetingNotes", "Meeting Notes"},
        {"MEETING_NOTES", "Meeting Notes"},
        {"API_KEY", "API KEY"},
        {"README", "README"},
        {"HTMLParser", "HTMLParser"},
        {"report2024", "Report 2024"},
        {"1st-quarter", "1st Quarter"},
        {"22nd_floor", "22nd Floor"},
        {"iPhone-tips", "I Phone Tips"},
        {"my notes", "my notes"},
        {"Q3 plan", "Q3 plan"},
        {"notes foo_bar", "notes Foo Bar"},
        {"notes fooBar", "notes fooBar"},
        {"2024-05-01", "2024-05-01"},
        {"2024-05-01T0930", "2024-05-01T0930"},
        {"2024-05-01-standup", "2024 05 01 Standup"},
        {"  ", ""},
        {"_-_", ""},
        {"", ""},
        {"ÉTÉ_ÉCOLE", "Été École"},
        {"straße", "Straße"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NoteDisplayTitle::humanizedFilename(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;

    EXPECT_EQ(NoteDisplayTitle::stripNotionExportSuffix(QStringLiteral(" Meeting notes 0123456789abcdef0123456789abcdef ")),
              QStringLiteral("Meeting notes"));
    EXPECT_EQ(NoteDisplayTitle::stripNotionExportSuffix(QStringLiteral("0123456789abcdef0123456789abcdef")),
              QStringLiteral("0123456789abcdef0123456789abcdef"));
    EXPECT_EQ(NoteDisplayTitle::resolvedDisplayTitle(std::nullopt,
                                                     QStringLiteral("Meeting notes 0123456789abcdef0123456789ABCDEF")),
              QStringLiteral("Meeting notes"));
}

TEST(NoteDisplayTitle, FolderSegmentsAndDeclaredTitles)
{
    EXPECT_EQ(NoteDisplayTitle::humanizedFolderSegment(QStringLiteral("02_projects")), QStringLiteral("Projects"));
    EXPECT_EQ(NoteDisplayTitle::humanizedFolderSegment(QStringLiteral("__archive")), QStringLiteral("Archive"));
    EXPECT_EQ(NoteDisplayTitle::humanizedFolderSegment(QStringLiteral("01 - Inbox")), QStringLiteral("Inbox"));
    EXPECT_EQ(NoteDisplayTitle::humanizedFolderSegment(QStringLiteral("2024")), QStringLiteral("2024"));

    EXPECT_TRUE(NoteDisplayTitle::declaredTitle(QStringLiteral("Q1: plan"), QStringLiteral("Q1- plan")));
    EXPECT_TRUE(NoteDisplayTitle::declaredTitle(QStringLiteral(" A   b "), QStringLiteral("A b")));
    EXPECT_TRUE(NoteDisplayTitle::declaredTitle(QStringLiteral("..a/b.."), QStringLiteral("a-b")));
    EXPECT_FALSE(NoteDisplayTitle::declaredTitle(QStringLiteral("Q1: Plan"), QStringLiteral("Q1- plan")));
    EXPECT_FALSE(NoteDisplayTitle::declaredTitle(QString(), QString()));
}
