#include "Views/Vaults/VaultFileRenameSheet.h"
#include "Views/Vaults/VaultFolderGuardSheet.h"

#include "TempVault.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void ensureApp()
{
    static int argc = 1;
    static char name[] = "VaultSheetsTest";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}

VaultFileNode node(const QString& path, VaultFileKind kind)
{
    VaultFileNode n;
    n.id = path;
    n.url = path;
    n.name = QFileInfo(path).fileName();
    n.kind = kind;
    return n;
}

VaultFolderGuardPrompt prompt(const QString& folder)
{
    VaultFolderGuardPrompt p;
    p.assessment.folderURL = folder;
    p.copy = {QStringLiteral("This looks like your whole Documents folder"), QStringLiteral("It has 3 files."),
              QStringLiteral("Detail.")};
    return p;
}

} // namespace

TEST(VaultFileRenameSheet, TargetsKeepTheExtension)
{
    TempVault vault;
    const auto note = std::optional(node(vault.write("Ideas.md", QByteArray("x")), VaultFileKind::markdown));
    const auto pdf = std::optional(node(vault.write("Report.pdf", QByteArray("x")), VaultFileKind::pdf));
    const struct {
        std::optional<VaultFileNode> node;
        QString stem;
        std::optional<QString> target;
    } cases[] = {
        {note, "Plan", "Plan.md"},
        {note, "Plan.md", "Plan.md"},
        {note, " Plan.MD ", "Plan.md"},
        {note, "Plan.md.", "Plan.md.md"},
        {note, "..", std::nullopt},
        {note, ".md", std::nullopt},
        {note, "a/b", std::nullopt},
        {pdf, "Summary", "Summary.pdf"},
        {pdf, "Summary.docx", "Summary.docx.pdf"},
        {pdf, " .Summary. ", ".Summary..pdf"},
        {std::nullopt, "x", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto target = VaultFileRenameSheet::targetURL(c.node, c.stem);
        EXPECT_EQ(target, c.target ? std::optional(vault.filePath(*c.target)) : std::nullopt) << c.stem.toStdString();
    }
}

TEST(VaultFileRenameSheet, ValidatesAsTheUserTypes)
{
    ensureApp();
    TempVault vault;
    vault.write("Other.md", QByteArray("x"));
    QStringList renamed;
    bool accept = false;
    VaultFileRenameSheet sheet(node(vault.write("Ideas.md", QByteArray("x")), VaultFileKind::markdown), [&](const QString& stem) {
        renamed.append(stem);
        return accept;
    });
    EXPECT_EQ(sheet.stem(), QStringLiteral("Ideas"));
    EXPECT_FALSE(sheet.shownValidationMessage());
    EXPECT_FALSE(sheet.isRenameEnabled());

    const struct {
        QString stem;
        std::optional<QString> message;
        bool enabled;
    } cases[] = {{"   ", "Enter a name.", false},
                 {"...", "Enter a valid name.", false},
                 {"Other", "A file with this name already exists in this folder.", false},
                 {"ideas", std::nullopt, true},
                 {"Plan", std::nullopt, true}};
    for (const auto& c : cases) {
        sheet.setStem(c.stem);
        EXPECT_EQ(sheet.shownValidationMessage(), c.message) << c.stem.toStdString();
        EXPECT_EQ(sheet.isRenameEnabled(), c.enabled) << c.stem.toStdString();
    }
    sheet.submit(); // refused by the store: stays open with the typed name
    EXPECT_EQ(renamed, QStringList{"Plan"});
    EXPECT_EQ(sheet.result(), 0);
    accept = true;
    sheet.setStem("   ");
    sheet.submit(); // disabled: nothing
    EXPECT_EQ(renamed.size(), 1);
    sheet.setStem("Plan 2");
    sheet.submit();
    EXPECT_EQ(renamed.last(), QStringLiteral("Plan 2"));
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
}

TEST(VaultFolderGuardSheet, ReportsEachChoiceAndShowsTheError)
{
    ensureApp();
    QList<VaultFolderGuardChoice> choices;
    VaultFolderGuardPrompt p = prompt(QStringLiteral("/home/me/Documents"));
    VaultFolderGuardSheet sheet(p, [&](VaultFolderGuardChoice c) { choices.append(c); });
    sheet.show();
    auto* error = sheet.findChild<QLabel*>("vaultFolderGuard.error");
    auto* create = sheet.findChild<QPushButton*>("vaultFolderGuard.createInside");
    auto* another = sheet.findChild<QPushButton*>("vaultFolderGuard.chooseAnother");
    auto* anyway = sheet.findChild<QPushButton*>("vaultFolderGuard.useAnyway");
    ASSERT_TRUE(error && create && another && anyway);
    EXPECT_FALSE(error->isVisible());
    EXPECT_TRUE(create->text().startsWith(QStringLiteral("Create “Tarvel Notes” Inside It\nRecommended. Your notes get "
                                                         "their own folder, inside “Documents”.")));
    EXPECT_EQ(anyway->text(), QStringLiteral("Use “Documents” Anyway"));

    create->click();
    another->click();
    anyway->click();
    QTest::keyClick(&sheet, Qt::Key_Escape);
    QTest::keyClick(&sheet, Qt::Key_Return);
    EXPECT_EQ(choices, (QList<VaultFolderGuardChoice>{VaultFolderGuardChoice::createInside, VaultFolderGuardChoice::chooseAnother,
                                                      VaultFolderGuardChoice::useAnyway, VaultFolderGuardChoice::cancel,
                                                      VaultFolderGuardChoice::createInside}));

    p.errorMessage = QStringLiteral("Tarvel couldn’t create “Tarvel Notes” here: exists. Choose another folder instead.");
    p.suggestedSubfolderExists = true;
    sheet.setPrompt(p);
    EXPECT_TRUE(error->isVisible());
    EXPECT_TRUE(error->text().contains(*p.errorMessage));
    EXPECT_TRUE(create->text().startsWith(QStringLiteral("Use “Tarvel Notes” Inside It")));

    VaultFolderGuardSheet root(prompt(QStringLiteral("/")), {});
    EXPECT_EQ(root.findChild<QPushButton*>("vaultFolderGuard.useAnyway")->text(), QStringLiteral("Use “/” Anyway"));
}
