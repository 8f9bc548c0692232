#include "Views/Editor/EditorContextMenu.h"
#include "Views/Editor/TarvelNativeFindBar.h"

#include <QAction>
#include <QJsonArray>
#include <QMenu>

#include <QApplication>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

QApplication* editorTestApplication();

TEST(TarvelNativeFindBar, StatusAndOptions)
{
    editorTestApplication();
    TarvelNativeFindBar bar;
    QStringList heights;
    bar.onPreferredHeightChange = [&](int h) { heights << QString::number(h); };
    bar.updateStatus(3, 0);
    EXPECT_EQ(bar.statusText(), QString()) << "an empty search shows no status";
    bar.setTexts(QStringLiteral("needle"), QString());
    bar.updateStatus(0, 0);
    EXPECT_EQ(bar.statusText(), QStringLiteral("No matches"));
    bar.updateStatus(5, 0);
    EXPECT_EQ(bar.statusText(), QStringLiteral("1 of 5"));
    bar.updateStatus(5, 4);
    EXPECT_EQ(bar.statusText(), QStringLiteral("4 of 5"));

    bar.setShowsReplace(true);
    bar.setShowsReplace(true);
    EXPECT_EQ(heights.size(), 1) << "an unchanged state reports nothing";

    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("find.ini")), QSettings::IniFormat);
    const TarvelNativeFindBar::Options options{true, false, true};
    options.save(settings);
    EXPECT_EQ(settings.value(QStringLiteral("tarvel.editor.find.caseSensitive")).toBool(), true);
    EXPECT_EQ(TarvelNativeFindBar::Options::load(settings), options);
}

TEST(TarvelNativeFindBar, KeysOfTheTwoFields)
{
    editorTestApplication();
    TarvelNativeFindBar bar;
    QStringList ran;
    bar.onNext = [&] { ran << QStringLiteral("next"); };
    bar.onPrevious = [&] { ran << QStringLiteral("previous"); };
    bar.onReplace = [&] { ran << QStringLiteral("replace"); };
    bar.onDone = [&] { ran << QStringLiteral("done"); };
    const auto fields = bar.findChildren<QLineEdit*>();
    ASSERT_EQ(fields.size(), 2);
    QLineEdit* search = fields[0]->placeholderText() == QStringLiteral("Find") ? fields[0] : fields[1];
    QLineEdit* replacement = search == fields[0] ? fields[1] : fields[0];
    QTest::keyClick(search, Qt::Key_Return);
    QTest::keyClick(search, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(replacement, Qt::Key_Return);
    QTest::keyClick(replacement, Qt::Key_Escape);
    QTest::keyClick(search, Qt::Key_A);
    EXPECT_EQ(ran, (QStringList{QStringLiteral("next"), QStringLiteral("previous"), QStringLiteral("replace"), QStringLiteral("done")}));
    EXPECT_EQ(search->text(), QStringLiteral("a")) << "other keys are the field's";
}

TEST(EditorContextMenu, BuildsThePageItemsAndTextServices)
{
    editorTestApplication();
    const QJsonObject request{
        {QStringLiteral("menuID"), QStringLiteral("m1")},
        {QStringLiteral("documentToken"), QStringLiteral("/v/a.md")},
        {QStringLiteral("items"),
         QJsonArray{QJsonObject{{QStringLiteral("actionID"), QStringLiteral("bold")}, {QStringLiteral("title"), QStringLiteral("Bold")}},
                    QJsonObject{{QStringLiteral("separator"), true}},
                    QJsonObject{{QStringLiteral("actionID"), QStringLiteral("wrap")},
                                {QStringLiteral("title"), QStringLiteral("Wrap")},
                                {QStringLiteral("enabled"), false},
                                {QStringLiteral("state"), true}},
                    QJsonObject{{QStringLiteral("title"), QStringLiteral("no action id")}}}},
        {QStringLiteral("includeTextServices"), true},
        {QStringLiteral("selectedText"), QStringLiteral("word")},
        {QStringLiteral("selectionFrom"), 4},
        {QStringLiteral("selectionTo"), 8},
    };
    QMenu menu;
    ASSERT_TRUE(EditorContextMenu::build(menu, request, false));
    QStringList titles;
    for (const QAction* action : menu.actions())
        titles << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Bold"), QStringLiteral("-"), QStringLiteral("Wrap"), QStringLiteral("-"),
                                   QStringLiteral("Cut"), QStringLiteral("Copy"), QStringLiteral("Paste")}));
    EXPECT_EQ(menu.title(), QStringLiteral("Editor Actions"));
    const QAction* wrap = menu.actions().at(2);
    EXPECT_FALSE(wrap->isEnabled());
    EXPECT_TRUE(wrap->isChecked());
    EXPECT_EQ(wrap->data().value<EditorContextMenu::Choice>().actionID, QStringLiteral("wrap"));
    EXPECT_FALSE(menu.actions().last()->isEnabled()) << "Paste needs text on the clipboard";

    QMenu onlySeparators;
    EXPECT_FALSE(EditorContextMenu::build(onlySeparators,
                                          QJsonObject{{QStringLiteral("items"), QJsonArray{QJsonObject{{QStringLiteral("separator"), true}}}}},
                                          true));
}
