#include "Editor/MarkdownFilenamePolicy.h"
#include "Editor/ShellFileSystemPath.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace cindral;

namespace {

std::optional<QString> uniqueIn(const QString& name, const QSet<QString>& taken, int* calls = nullptr)
{
    return MarkdownFilenamePolicy::uniqueURL(name, u"/vault/notes"_qs, [&](const QString& path) {
        if (calls)
            ++*calls;
        return taken.contains(path);
    });
}

} // namespace

TEST(MarkdownFilenamePolicyTest, NamesAndNumbering)
{
    const std::pair<QString, QString> names[] = {
        {u"Plan: Q3/Q4"_qs, u"/vault/notes/Plan- Q3-Q4.md"_qs},
        {u"  \t\n"_qs, u"/vault/notes/Untitled.md"_qs},
        {QString(), u"/vault/notes/Untitled.md"_qs},
        {u"Plan.md"_qs, u"/vault/notes/Plan.md.md"_qs},
        {u"a\\b"_qs, u"/vault/notes/a-b.md"_qs},
        {u"Día ü"_qs, u"/vault/notes/Día ü.md"_qs},
    };
    for (const auto& [name, path] : names)
        EXPECT_EQ(uniqueIn(name, {}), path) << name.toStdString();

    int calls = 0;
    EXPECT_EQ(uniqueIn(u"Notes"_qs, {u"/vault/notes/Notes.md"_qs, u"/vault/notes/Notes 2.md"_qs}, &calls),
              u"/vault/notes/Notes 3.md"_qs);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(uniqueIn(u""_qs, {u"/vault/notes/Untitled.md"_qs}), u"/vault/notes/Untitled 2.md"_qs);
    EXPECT_EQ(MarkdownFilenamePolicy::uniqueURL(u"x"_qs, u"/vault/"_qs, nullptr), u"/vault/x.md"_qs);
}

TEST(MarkdownFilenamePolicyTest, NeverHiddenControlOrOverlongNames)
{
    const std::pair<QString, QString> names[] = {
        {u".hidden"_qs, u"hidden.md"_qs},
        {u"..."_qs, u"Untitled.md"_qs},
        {u". notes"_qs, u"notes.md"_qs},
        {u"a\tb\u0007c"_qs, u"a-b-c.md"_qs},
        {u"line\nbreak"_qs, u"line-break.md"_qs},
    };
    for (const auto& [name, file] : names)
        EXPECT_EQ(uniqueIn(name, {}), u"/vault/notes/"_qs + file) << name.toStdString();

    // 200 two-byte letters plus an emoji family: cut at a whole character within 255 bytes.
    const QString longName = QString(200, QChar(0x00e9)) + QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
    const auto first = uniqueIn(longName, {});
    ASSERT_TRUE(first);
    const QString file = first->mid(QStringLiteral("/vault/notes/").size());
    EXPECT_LE(file.toUtf8().size(), 255);
    EXPECT_EQ(file, QString(126, QChar(0x00e9)) + u".md"_qs);

    const auto second = uniqueIn(longName, {*first});
    ASSERT_TRUE(second);
    EXPECT_LE(second->mid(QStringLiteral("/vault/notes/").size()).toUtf8().size(), 255);
    EXPECT_TRUE(second->endsWith(u" 2.md"_qs));
}

TEST(MarkdownFilenamePolicyTest, SearchIsBounded)
{
    int calls = 0;
    const auto result = MarkdownFilenamePolicy::uniqueURL(u"Busy"_qs, u"/v"_qs, [&](const QString&) {
        ++calls;
        return true;
    });
    EXPECT_EQ(result, std::nullopt);
    EXPECT_EQ(calls, MarkdownFilenamePolicy::maxCandidates);
}

TEST(ShellFileSystemPathTest, WindowsAndShellPaths)
{
    const std::pair<QString, QString> cases[] = {
        {u"/C:/Users/me/notes"_qs, u"C:\\Users\\me\\notes"_qs},
        {u"/C:"_qs, u"C:"_qs},
        {u"/c/Users"_qs, u"/c/Users"_qs},
        {u"C:/Users"_qs, u"C:/Users"_qs},
        {u"/C"_qs, u"/C"_qs},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(ShellFileSystemPath::windowsNative(in), out) << in.toStdString();
    EXPECT_EQ(ShellFileSystemPath::fileSystemPathForShell(QUrl(u"file:///home/me/My%20Notes/a%25b.md"_qs)),
              u"/home/me/My Notes/a%b.md"_qs);
}
