#include "Notes/FrontmatterParser.h"

#include "Platform/UnicodeText.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace cindral;
using FV = FrontmatterValue;
namespace FP = FrontmatterParser;

namespace {

QString joined(std::initializer_list<const char*> parts, const char* ending = "\n")
{
    QStringList list;
    for (const char* p : parts)
        list.append(QString::fromUtf8(p));
    return list.join(QString::fromUtf8(ending));
}

std::optional<FrontmatterValue> readBack(const QString& text, const QString& key)
{
    for (const FrontmatterProperty& p : FP::properties(text)) {
        if (p.key.compare(key, Qt::CaseInsensitive) == 0)
            return p.value;
    }
    return std::nullopt;
}

QString trimmedBlanks(const QString& s)
{
    return UnicodeText::trimmedWhitespaceAndNewlines(s);
}

} // namespace

TEST(FrontmatterEditing, SetsReplacesAndRemoves)
{
    const QString base = joined({"---", "title: A", "---", "Body"});
    EXPECT_EQ(FP::settingProperty(base, "status", "done"), joined({"---", "title: A", "status: done", "---", "Body"}));
    EXPECT_EQ(FP::settingProperty(base, "Title", "B"), joined({"---", "title: B", "---", "Body"}));
    EXPECT_EQ(FP::settingProperty(base, "title", " "), joined({"---", "---", "Body"}));
    EXPECT_EQ(FP::settingProperty(base, "missing", ""), base);

    const QString listed = joined({"---", "tags:", "  - a", "  - b", "title: X", "---"});
    EXPECT_EQ(FP::settingProperty(listed, "tags", "", QStringList{"a", "b"}), joined({"---", "tags: [a, b]", "title: X", "---"}));
    EXPECT_EQ(FP::settingProperty(listed, "tags", "ignored", QStringList{}), joined({"---", "title: X", "---"}));

    const QString dotted = joined({"---", "a: 1", "...", "x"});
    EXPECT_EQ(FP::settingProperty(dotted, "b", "2"), joined({"---", "a: 1", "b: 2", "...", "x"}));

    const QString twice = joined({"---", "k: 1", "K: 2", "---"});
    EXPECT_EQ(FP::settingProperty(twice, "k", "3"), joined({"---", "k: 3", "K: 2", "---"}));

    const QString spacedKey = joined({"---", "My Key  : 1", "  my key: nested", "---"});
    EXPECT_EQ(FP::settingProperty(spacedKey, "my key", "2"), joined({"---", "My Key  : 2", "  my key: nested", "---"}));
}

TEST(FrontmatterEditing, CreatesABlockWhenThereIsNone)
{
    EXPECT_EQ(FP::settingProperty("Hello", "title", "A"), joined({"---", "title: A", "---", "", "Hello"}));
    EXPECT_EQ(FP::settingProperty("", "key", "value"), joined({"---", "key: value", "---", ""}));
    EXPECT_EQ(FP::settingProperty("a\r\nb\r\n", "k", "v"), QStringLiteral("---\r\nk: v\r\n---\r\n\r\na\r\nb\r\n"));
    EXPECT_EQ(FP::settingProperty("Hello", "title", ""), QStringLiteral("Hello"));
    const QString unclosed = joined({"---", "title: A", "Body"});
    EXPECT_EQ(FP::settingProperty(unclosed, "title", "B"), unclosed);
    EXPECT_EQ(FP::settingProperty(unclosed, "new", "B"), unclosed);
}

TEST(FrontmatterEditing, KeepsEveryLineEnding)
{
    const QString crlf = QStringLiteral("---\r\ntitle: A\r\ntags:\r\n- x\r\n---\r\nBody\r\n");
    EXPECT_EQ(FP::settingProperty(crlf, "status", "done"),
              QStringLiteral("---\r\ntitle: A\r\ntags:\r\n- x\r\nstatus: done\r\n---\r\nBody\r\n"));
    EXPECT_EQ(FP::settingProperty(crlf, "tags", "", QStringList{"y"}),
              QStringLiteral("---\r\ntitle: A\r\ntags: [y]\r\n---\r\nBody\r\n"));
    const QString mixed = QStringLiteral("---\ra: 1\r\nb: 2\n---\nBody\r");
    EXPECT_EQ(FP::settingProperty(mixed, "a", "9"), QStringLiteral("---\ra: 9\r\nb: 2\n---\nBody\r"));
    // The closing line ends the text: the new line takes the dominant ending.
    EXPECT_EQ(FP::settingProperty(QStringLiteral("---\r\na: 1\r\n---"), "b", "2"), QStringLiteral("---\r\na: 1\r\nb: 2\r\n---"));
}

TEST(FrontmatterEditing, ScalarQuotingReadsBackAsIntended)
{
    struct Case { const char* key; const char* value; bool asText; const char* written; FrontmatterValue readBack; };
    const Case cases[] = {
        {"due", "2024-05-01", false, "2024-05-01", FV::fromDate("2024-05-01")},
        {"title", "2024-05-01", false, "\"2024-05-01\"", FV::fromText("2024-05-01")},
        {"n", "42", false, "42", FV::fromNumber(42)},
        {"n", "42", true, "\"42\"", FV::fromText("42")},
        {"n", "yes", true, "\"yes\"", FV::fromText("yes")},
        {"n", "plain words", true, "plain words", FV::fromText("plain words")},
        {"n", "a: b", false, "\"a: b\"", FV::fromText("a: b")},
        {"n", "x # y", false, "\"x # y\"", FV::fromText("x # y")},
        {"n", "say \"hi\" \\o/", false, "\"say \\\"hi\\\" \\\\o/\"", FV::fromText("say \"hi\" \\o/")},
        {"n", "[not a list]", false, "\"[not a list]\"", FV::fromText("[not a list]")},
        {"n", "{x}", false, "\"{x}\"", FV::fromText("{x}")},
        {"n", "'quoted'", false, "\"'quoted'\"", FV::fromText("'quoted'")},
        {"n", "  padded\t", false, "padded", FV::fromText("padded")},
        {"title", "[[Link]]", false, "\"[[Link]]\"", FV::fromText("[[Link]]")},
    };
    for (const Case& c : cases) {
        const QString text = FP::settingProperty(QStringLiteral("---\n---\n"), c.key, c.value, std::nullopt, c.asText);
        EXPECT_EQ(text, QStringLiteral("---\n%1: %2\n---\n").arg(c.key, QString::fromUtf8(c.written))) << c.value;
        EXPECT_EQ(readBack(text, c.key), c.readBack) << c.value;
    }
    EXPECT_TRUE(FP::isTextIntentKey(QStringLiteral(" TITLE\t")));
    EXPECT_FALSE(FP::isTextIntentKey(QStringLiteral("titles")));
    EXPECT_FALSE(FP::bareScalarChangesText(QStringLiteral("hello")));
    EXPECT_TRUE(FP::bareScalarChangesText(QStringLiteral("1e3")));
    EXPECT_TRUE(FP::bareScalarChangesText(QStringLiteral("'a'")));
}

TEST(FrontmatterEditing, ListItemsRoundTrip)
{
    const QStringList items{"x, y", "plain", " lead", "it's", "[b]", "a:b", "#tag", "{o}", "back\\slash \"q\""};
    const QString text = FP::settingProperty(QString(), "tags", "", items);
    EXPECT_EQ(text.section(u'\n', 1, 1),
              QStringLiteral("tags: [\"x, y\", plain, \" lead\", \"it's\", \"[b]\", \"a:b\", \"#tag\", \"{o}\", "
                             "\"back\\\\slash \\\"q\\\"\"]"));
    EXPECT_EQ(readBack(text, "tags"), FV::fromList(items));
}

TEST(FrontmatterEditing, RefusesWhatWouldNotReadBack)
{
    const QString base = joined({"---", "title: A", "other: B", "---", "Body"});
    // A line break inside a value would close the block early or inject keys.
    for (const char* value : {"x\n---\ninjected: 1", "a\rb", "a\u2028b", "a\r\nb"})
        EXPECT_EQ(FP::settingProperty(base, "title", QString::fromUtf8(value)), base) << value;
    EXPECT_EQ(FP::settingProperty(base, "tags", "", QStringList{"ok", "a\nb"}), base);
    EXPECT_EQ(FP::settingProperty("Body", "title", "a\nb"), QStringLiteral("Body"));
    // Surrounding line breaks are trimmed, not refused.
    EXPECT_EQ(readBack(FP::settingProperty(base, "title", "\nNew\n"), "title"), FV::fromText("New"));
    for (const char* key : {"", "  ", "a:b", "-x", "#x", " x", "\tx", "a\nb"})
        EXPECT_EQ(FP::settingProperty(base, QString::fromUtf8(key), "v"), base) << key;
}

TEST(FrontmatterEditing, WriterAndReaderAgreeOnTheLineLimit)
{
    auto blockWith = [](int contentLines) {
        QStringList lines{QStringLiteral("---")};
        for (int i = 0; i < contentLines; ++i)
            lines.append(QStringLiteral("k%1: %1").arg(i));
        lines.append(QStringLiteral("---"));
        lines.append(QStringLiteral("Body"));
        return lines.join(u'\n');
    };
    // 199 lines: room for one more, and the new property reads back.
    const QString roomy = FP::settingProperty(blockWith(199), "new", "v");
    EXPECT_EQ(readBack(roomy, "new"), FV::fromText("v"));
    EXPECT_EQ(FP::frontmatterLineCount(roomy), 202);
    EXPECT_EQ(FP::strippingFrontmatter(roomy), QStringLiteral("Body"));

    // 200 lines: an added line would hide the closing line from the reader.
    const QString full = blockWith(200);
    EXPECT_EQ(FP::settingProperty(full, "new", "v"), full);
    const QString replaced = FP::settingProperty(full, "k5", "five");
    EXPECT_EQ(readBack(replaced, "k5"), FV::fromText("five"));
    EXPECT_EQ(FP::frontmatterLineCount(replaced), 202);

    // Beyond the limit the reader sees no closed block, and the writer leaves it alone.
    const QString over = blockWith(201);
    EXPECT_EQ(FP::frontmatterLineCount(over), 0);
    EXPECT_EQ(FP::settingProperty(over, "k5", "five"), over);
    EXPECT_EQ(FP::settingProperty(over, "new", "v"), over);
}

TEST(FrontmatterEditing, TextIntentValuesAlwaysReadBackAsWritten)
{
    // Every combination of awkward pieces, written as text, reads back as the
    // same text; and every list of them reads back as the same items.
    const QStringList pieces{"a", " ", "\"", "'", "\\", ":", "#", ",", "[", "]", "{", "}", "-", "1", "true",
                             "2024-05-01", "nan", "\u00A0", "\u00E9", "\U0001F600", "\t", "..."};
    const QString base = QStringLiteral("---\r\nkeep: 1\r\n---\r\nBody\r\n");
    for (const QString& a : pieces) {
        for (const QString& b : pieces) {
            for (const QString& c : {QString(), QStringLiteral("x"), QStringLiteral("'")}) {
                const QString raw = a + b + c;
                const QString expected = trimmedBlanks(raw);
                const QString written = FP::settingProperty(base, "k", raw, std::nullopt, true);
                if (expected.isEmpty()) {
                    EXPECT_EQ(written, base);
                    continue;
                }
                EXPECT_EQ(readBack(written, "k"), FV::fromText(expected)) << raw.toStdString();
                EXPECT_EQ(readBack(written, "keep"), FV::fromNumber(1));
                EXPECT_EQ(FP::strippingFrontmatter(written), QStringLiteral("Body\r\n"));

                const QStringList items{raw, a, c.isEmpty() ? QStringLiteral("z") : c};
                QStringList expectedItems;
                for (const QString& item : items) {
                    if (!item.isEmpty())
                        expectedItems.append(item);
                }
                EXPECT_EQ(readBack(FP::settingProperty(base, "k", "", items), "k"), FV::fromList(expectedItems))
                    << raw.toStdString();
            }
        }
    }
}
