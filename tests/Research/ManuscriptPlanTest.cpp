#include "Research/ManuscriptPlan.h"
#include "Research/MarkdownLinkScanner.h"

#include <gtest/gtest.h>

using namespace cindral;

namespace {

// Marks every link it is handed, so the output shows which links were visited.
QString marked(const QString& text)
{
    return ManuscriptPlan::rewriteWikiLinks(text, [](const QString& inner) { return u"<"_qs + inner + u">"_qs; });
}

} // namespace

TEST(ManuscriptPlanTest, RewritesNoteWikiLinksOnly)
{
    struct Case {
        QString in;
        QString out;
    };
    const Case cases[] = {
        {u"See [[Note]] and [[Other#Head|Alias]]."_qs, u"See [[<Note>]] and [[<Other#Head|Alias>]]."_qs},
        {u"![[Embedded note]]"_qs, u"![[<Embedded note>]]"_qs},
        {u"![[chart.png]] and [[doc.pdf|file]]"_qs, u"![[chart.png]] and [[doc.pdf|file]]"_qs},
        {u"`[[Code]]` and [[Real]]"_qs, u"`[[Code]]` and [[<Real>]]"_qs},
        {u"```\n[[Fenced]]\n```\n[[After]]"_qs, u"```\n[[Fenced]]\n```\n[[<After>]]"_qs},
        {u"````\n[[A]]\n```\n[[B]]\n````\n[[C]]"_qs, u"````\n[[A]]\n```\n[[B]]\n````\n[[<C>]]"_qs},
        {u"para\n\n    [[Indented]]\n"_qs, u"para\n\n    [[Indented]]\n"_qs},
        {u"<!-- [[Hidden]] -->\n[[Shown]]"_qs, u"<!-- [[Hidden]] -->\n[[<Shown>]]"_qs},
        {u"<pre>[[Raw]]</pre> [[Out]]"_qs, u"<pre>[[Raw]]</pre> [[<Out>]]"_qs},
        {u"\\[[Escaped]] text"_qs, u"\\[[Escaped]] text"_qs},
        {u"[[_TOC_]]\n\n[[Note]]"_qs, u"[[_TOC_]]\n\n[[<Note>]]"_qs},
        {u"$x [[Math]] y$ and [[Text]]"_qs, u"$x [[Math]] y$ and [[<Text>]]"_qs},
        {u"> quoted [[Link]]"_qs, u"> quoted [[<Link>]]"_qs},
        {u"no closing [[bracket"_qs, u"no closing [[bracket"_qs},
        {u"[[]]"_qs, u"[[<>]]"_qs},
    };
    for (const Case& c : cases)
        EXPECT_EQ(marked(c.in), c.out) << c.in.toStdString();
}

TEST(ManuscriptPlanTest, UnchangedResultsKeepTheText)
{
    const QString text = u"a [[Note]] b [[Other]]"_qs;
    int calls = 0;
    const QString out = ManuscriptPlan::rewriteWikiLinks(text, [&](const QString& inner) {
        ++calls;
        return inner == u"Other"_qs ? u"./Other.md|Other"_qs : inner;
    });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(out, u"a [[Note]] b [[./Other.md|Other]]"_qs);
    EXPECT_EQ(ManuscriptPlan::rewriteWikiLinks(text, [](const QString& inner) { return inner; }), text);
}

TEST(MarkdownLinkScannerTest, RecordsLinkDestinationsAndSegments)
{
    const QString text = u"[a](one.md) ![i](<two words.png> \"t\")\n\n[ref]: three.md 'title'\n[[x.png]]"_qs;
    const auto recording = MarkdownLinkScanner::record(text);
    QStringList targets;
    for (const auto& o : recording.occurrences) {
        targets << o.target;
        EXPECT_EQ(text.mid(o.range.location, o.range.length), o.target);
    }
    EXPECT_EQ(targets, (QStringList{u"one.md"_qs, u"two words.png"_qs, u"three.md"_qs, u"x.png"_qs}));

    using Segment = MarkdownLinkScanner::Segment;
    EXPECT_EQ(MarkdownLinkScanner::paragraphSegments(u"a\nb\n\n```\n    c\nd"_qs),
              (QList<Segment>{{u"a\nb\n"_qs, {}}, {{}, u"\n"_qs}, {u"```"_qs, u"\n"_qs}, {u"    c"_qs, u"\n"_qs}, {u"d"_qs, {}}}));
}
