#include "Vault/AttachmentInsertion.h"

#include "QtPrinters.h"
#include "TempVault.h"

#include <gtest/gtest.h>

using namespace cindral;

TEST(AttachmentInsertion, MarkdownForVaultFiles)
{
    struct Case { const char* path; const char* expected; };
    const Case cases[] = {
        {"Tarvel Attachments/photo one.PNG", "![[Tarvel%20Attachments/photo%20one.PNG]]"},
        {"Tarvel Attachments/paper.pdf", "![[Tarvel%20Attachments/paper.pdf#page=1]]"},
        {"Scan.PDF", "![[Scan.PDF#page=1]]"},
        {"Docs/budget (final).xlsx", "[budget (final).xlsx](Docs/budget%20%28final%29.xlsx)"},
        {"Docs/README", "[README](Docs/README)"},
        {"a/x [1]\\y.docx", "[x \\[1\\]\\\\y.docx](a/x%20%5B1%5D%5Cy.docx)"},
        {"a#b|c?.mp3", "![[a%23b%7Cc%3F.mp3]]"},
        {"caf\u00E9.ogg", "![[caf%C3%A9.ogg]]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AttachmentInsertion::markdown(QString::fromUtf8(c.path)), QString::fromUtf8(c.expected)) << c.path;
    EXPECT_EQ(AttachmentInsertion::encodedPath(QStringLiteral("a%20b")), QStringLiteral("a%2520b"));
    EXPECT_EQ(AttachmentInsertion::encodedPath(QStringLiteral("!$&'*+,-./:=@_~<>")), QStringLiteral("!$&'*+,-./:=@_~%3C%3E"));
    EXPECT_EQ(AttachmentInsertion::imageMarkdown(QStringLiteral("p q.png"), QStringLiteral("two\nlines [x]\r")),
              QStringLiteral("![two lines \\[x\\]\r](p%20q.png)"));
    EXPECT_EQ(AttachmentInsertion::kindFromString(QStringLiteral("audio")), AttachmentInsertion::Kind::audio);
    EXPECT_EQ(AttachmentInsertion::kindFromString(QStringLiteral("pdf")), std::nullopt);
}

TEST(AttachmentInsertion, ResolvesOnlyRegularFilesInsideTheVault)
{
    TempVault v;
    v.write(QStringLiteral("Tarvel Attachments/a b.png"), QByteArray("x"));
    v.write(QStringLiteral("Notes/beside.png"), QByteArray("x"));
    v.mkdir(QStringLiteral("Notes/folder.png"));
    const QString notes = v.filePath("Notes");

    EXPECT_EQ(AttachmentInsertion::resolve(QStringLiteral("Tarvel%20Attachments/a%20b.png"), notes, v.path()),
              v.filePath("Tarvel Attachments/a b.png"));
    EXPECT_EQ(AttachmentInsertion::resolve(QStringLiteral("a%20b.png"), notes, v.path()),
              v.filePath("Tarvel Attachments/a b.png"));
    EXPECT_EQ(AttachmentInsertion::resolve(QStringLiteral("beside.png"), notes, v.path()), v.filePath("Notes/beside.png"));
    EXPECT_EQ(AttachmentInsertion::resolve(QStringLiteral("beside.png"), notes, std::nullopt), v.filePath("Notes/beside.png"));
    for (const char* reference : {"folder.png", "https://x.org/a.png", "file:a.png", "/etc/hosts", "../../x.png"})
        EXPECT_EQ(AttachmentInsertion::resolve(QString::fromUtf8(reference), notes, v.path()), std::nullopt) << reference;
    EXPECT_EQ(AttachmentInsertion::resolve(QStringLiteral("beside.png"), std::nullopt, std::nullopt), std::nullopt);
}
