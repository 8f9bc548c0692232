#include "Markdown/MarkdownImageReferences.h"

#include <gtest/gtest.h>

using namespace cindral;

TEST(MarkdownImageReferences, ListsLocalTargetsWikiEmbedsFirst)
{
    const QString note = QStringLiteral(
        "![photo](pics/a.png \"A title\")\n"
        "![[folder/b.jpg|300]] and ![[Note#Heading]]\n"
        "![x](c.png 'single quoted')\n"
        "![remote](HTTPS://example.com/d.png) ![[http://e.com/x.png]]\n"
        "![dup](pics/a.png) ![[folder/b.jpg]]\n"
        "![empty]( ) <img src=\"f.png\"> ![ref][id]\n");
    EXPECT_EQ(MarkdownImageReferences::imageTargets(note),
              QStringList({QStringLiteral("folder/b.jpg"), QStringLiteral("Note"), QStringLiteral("pics/a.png"),
                           QStringLiteral("c.png 'single quoted'")}));
    EXPECT_TRUE(MarkdownImageReferences::imageTargets(QString()).isEmpty());
}
