#include "Vault/WikiLinkParser.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace cindral;

namespace {

struct Expected { QString target; QString display; qsizetype location; qsizetype length; };

void expectLinks(const QString& text, const QList<Expected>& expected)
{
    const QList<WikiLink> found = WikiLinkParser::links(text);
    ASSERT_EQ(found.size(), expected.size()) << text.toStdString();
    for (qsizetype i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].target, expected[i].target) << text.toStdString();
        EXPECT_EQ(found[i].displayText, expected[i].display) << text.toStdString();
        EXPECT_EQ(found[i].range.location, expected[i].location) << text.toStdString();
        EXPECT_EQ(found[i].range.length, expected[i].length) << text.toStdString();
    }
}

} // namespace

TEST(WikiLinkParser, ReadsTargetsDisplayTextsAndRanges)
{
    expectLinks(QStringLiteral("[[Note]]"), {{"Note", "Note", 0, 8}});
    expectLinks(QStringLiteral("x [[ Note | Shown ]]"), {{"Note", "Shown", 2, 18}});
    expectLinks(QStringLiteral("[[Note|]]"), {});
    expectLinks(QStringLiteral("[[Note| ]]"), {{"Note", "Note", 0, 10}});
    expectLinks(QStringLiteral("[[ ]] [[ |x]] [[]]"), {});
    expectLinks(QStringLiteral("[[a|b|c]]"), {{"a", "b|c", 0, 9}});
    expectLinks(QStringLiteral("[[[a]]]"), {{"a", "a", 1, 5}});
    expectLinks(QStringLiteral("[[a\nb]]"), {{"a\nb", "a\nb", 0, 7}});
    expectLinks(QStringLiteral("see ![[image.png]]"), {{"image.png", "image.png", 5, 13}});
    expectLinks(QStringLiteral("[[Folder/Note#Heading]] [[Note#^block]]"),
                {{"Folder/Note#Heading", "Folder/Note#Heading", 0, 23}, {"Note#^block", "Note#^block", 24, 15}});
}

TEST(WikiLinkParser, SkipsCodeAndTableOfContentsMarkerLines)
{
    const QString text = QStringLiteral(
        "`[[InCode]]` [[One]]\n\n"
        "[[_TOC_]]  \n\n"
        "```swift\n[[Fenced]]\n```\n"
        "[[Two]] `` [[Three]]\n\n"
        "   [[_TOC_]]\n"
        "~~~\n[[NeverClosed]]\n");
    QStringList targets;
    for (const WikiLink& link : WikiLinkParser::links(text))
        targets.append(link.target);
    EXPECT_EQ(targets, QStringList({"One", "Two", "Three"}));

    // A marker that is not alone on its line, or sits in frontmatter, is read as written.
    QStringList others;
    for (const WikiLink& link : WikiLinkParser::links(QStringLiteral("---\nx: [[_TOC_]]\n---\nsee [[_TOC_]]\n")))
        others.append(link.target);
    EXPECT_EQ(others, QStringList({"_TOC_", "_TOC_"}));
    // Any fence line closes a block, whatever its character.
    expectLinks(QStringLiteral("~~~\n[[In]]\n```\n[[Out]]"), {{"Out", "Out", 15, 7}});
    // A link spanning into a code span overlaps it and is skipped.
    expectLinks(QStringLiteral("[[a`b]]`"), {});
}

TEST(WikiLinkParser, NoteNamesAndReferencedNames)
{
    struct Case { QString target; QString noteName; };
    const Case cases[] = {
        {QStringLiteral("Note#^abc"), QStringLiteral("Note")},
        {QStringLiteral("Note ^abc"), QStringLiteral("Note ^abc")},
        {QStringLiteral("#Intro"), QString()},
        {QStringLiteral("Folder/Note #H"), QStringLiteral("Folder/Note")},
    };
    for (const Case& c : cases)
        EXPECT_EQ((WikiLink{c.target, c.target, {}}.noteName()), c.noteName);

    EXPECT_EQ(WikiLinkParser::referencedNoteNames(
                  QStringLiteral("[[Alpha]] [[alpha#Intro]] [[Beta|b]] ![[pic.png]] [[#Intro]]")),
              QStringList({"Alpha", "Beta"}));
    EXPECT_EQ(WikiLinkParser::referencedNoteNames(QStringLiteral("[[Folder/Note#H]]")), QStringList({"Folder/Note"}));
    EXPECT_EQ(WikiLinkParser::referencedNoteNames(QStringLiteral("[[Caf\u00E9]] [[cafe\u0301]]")),
              QStringList({QStringLiteral("Caf\u00E9")}));
}

TEST(WikiLinkParser, AttachmentReferencesAndResolutionNames)
{
    struct Case { const char* target; bool attachment; };
    const Case cases[] = {
        {"image.png|200", true}, {"Photo.JPG", true}, {"board.excalidraw", true}, {"data.csv", true},
        {"archive.", false}, {"README", false}, {"notes.md", false}, {"image.png#x", false}, {"a.txt", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WikiLinkParser::isAttachmentReference(QString::fromUtf8(c.target)), c.attachment) << c.target;
    EXPECT_EQ(WikiLinkParser::attachmentExtensions().size(), 39);

    EXPECT_EQ(WikiLinkParser::resolutionName(QStringLiteral("Folder/Sub/Note")), QStringLiteral("Note"));
    EXPECT_EQ(WikiLinkParser::resolutionName(QStringLiteral("a//b/")), QStringLiteral("b"));
    EXPECT_EQ(WikiLinkParser::resolutionName(QStringLiteral("///")), QStringLiteral("///"));
    EXPECT_EQ(WikiLinkParser::resolutionName(QStringLiteral("Note.md ")), QStringLiteral("Note.md"));

    EXPECT_EQ(WikiLinkParser::sanitizedNoteTarget(QStringLiteral("[[Plan | Q3#Goals]]")), QStringLiteral("Plan Q3 Goals"));
    EXPECT_EQ(WikiLinkParser::sanitizedNoteTarget(QStringLiteral("a/b c")), QStringLiteral("b c"));
    EXPECT_EQ(WikiLinkParser::sanitizedNoteTarget(QStringLiteral("  x^y\n\tz ")), QStringLiteral("x y z"));
}

TEST(WikiLinkParser, RewritesLinksToARenamedNote)
{
    struct Case { QString text; std::optional<QString> expected; };
    const Case cases[] = {
        {QStringLiteral("![[notes/Old#Part|see]]"), QStringLiteral("![[notes/New#Part|see]]")},
        {QStringLiteral("[[ Old #Part]]"), QStringLiteral("[[New#Part]]")},
        {QStringLiteral("a [[old]] b [[Other]] `[[OLD|x]]`"), QStringLiteral("a [[New]] b [[Other]] `[[New|x]]`")},
        {QStringLiteral("[[Old^block| alias ]]"), QStringLiteral("[[New^block| alias ]]")},
        {QStringLiteral("[[Old|]]"), QStringLiteral("[[New|]]")},
        {QStringLiteral("[[Old.md]]"), std::nullopt},
        {QStringLiteral("[[Older]] [[Other]]"), std::nullopt},
        {QStringLiteral("[[Old\n]]"), std::nullopt},
        {QStringLiteral("no links"), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WikiLinkParser::rewritingLinks(c.text, QStringLiteral("Old"), QStringLiteral("New")), c.expected)
            << c.text.toStdString();
    EXPECT_EQ(WikiLinkParser::rewritingLinks(QStringLiteral("[[Old]]"), QStringLiteral("Old"), QStringLiteral("old")),
              std::nullopt);
}
