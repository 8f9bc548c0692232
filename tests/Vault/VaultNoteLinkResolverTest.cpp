#include "Vault/VaultNoteLinkResolver.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace cindral;
using namespace cindral::VaultNoteLinkResolver;

namespace {

QList<Candidate> files(std::initializer_list<const char*> paths)
{
    QList<Candidate> list;
    for (const char* p : paths)
        list.append({QString::fromUtf8(p), QString(), {}});
    return list;
}

std::optional<QString> chosen(const QString& target, const std::optional<QString>& from, const QList<Candidate>& c)
{
    const auto r = resolve(target, from, c);
    return r ? std::optional<QString>(r->relativePath) : std::nullopt;
}

} // namespace

TEST(VaultNoteLinkResolver, TieBreakPrefersSourceFolderThenFewerComponentsThenCodePointOrder)
{
    struct Case { QList<Candidate> candidates; const char* target; std::optional<QString> from; const char* expected; };
    const Case cases[] = {
        {files({"A/Note.md", "B/Note.md"}), "Note", QStringLiteral("B/Other.md"), "B/Note.md"},
        {files({"A/Note.md", "B/Note.md"}), "Note", std::nullopt, "A/Note.md"},
        {files({"A/Note.md", "B/Note.md"}), "Note", QStringLiteral("C/x.md"), "A/Note.md"},
        {files({"A/Note.md", "Note.md"}), "Note", QStringLiteral("C/x.md"), "Note.md"},
        {files({"a/Note.md", "B/Note.md"}), "Note", std::nullopt, "B/Note.md"},
        {files({"Deep/Er/Note.md", "Top/Note.md"}), "Note", QStringLiteral("Deep/Er/x.md"), "Deep/Er/Note.md"},
        {files({"Note.md", "x/Note.md"}), "Note", QStringLiteral("X/y.md"), "x/Note.md"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chosen(QString::fromUtf8(c.target), c.from, c.candidates), QString::fromUtf8(c.expected));
}

TEST(VaultNoteLinkResolver, StagesInOrderOfPrecedence)
{
    const auto withKind = [](const QString& target, const QList<Candidate>& c, const std::optional<QString>& from = {}) {
        return resolve(target, from, c);
    };
    EXPECT_EQ(withKind(QStringLiteral("Folder/Note"), files({"folder/note.MD"})),
              (Resolution{QStringLiteral("folder/note.MD"), MatchKind::Path}));
    EXPECT_EQ(withKind(QStringLiteral("Top/Note"), files({"Other/Note.md"})),
              (Resolution{QStringLiteral("Other/Note.md"), MatchKind::Filename}));
    EXPECT_EQ(withKind(QStringLiteral("Sub/Note"), files({"Top/Sub/Note.md"})),
              (Resolution{QStringLiteral("Top/Sub/Note.md"), MatchKind::Filename}));
    EXPECT_EQ(withKind(QStringLiteral("./Note"), files({"Note.md", "Sub/Note.md"}), QStringLiteral("Sub/x.md")),
              (Resolution{QStringLiteral("Note.md"), MatchKind::Path}));
    EXPECT_EQ(withKind(QStringLiteral("/Note"), files({"Note.md"})),
              (Resolution{QStringLiteral("Note.md"), MatchKind::Filename}));

    for (const char* target : {"Note.md", "NOTE", " Note ", "Note#Intro|shown", "No\u0301te"}) {
        const QList<Candidate> c{{QStringLiteral("Note.md"), {}, {}}, {QStringLiteral("N\u00F3te.markdown"), {}, {}}};
        const auto r = resolve(QString::fromUtf8(target), std::nullopt, c);
        ASSERT_TRUE(r) << target;
        EXPECT_EQ(r->matchKind, MatchKind::Filename) << target;
        EXPECT_EQ(r->relativePath, QString::fromUtf8(target) == QStringLiteral("No\u0301te")
                                       ? QStringLiteral("N\u00F3te.markdown") : QStringLiteral("Note.md"));
    }
    for (const char* target : {"image.png", "", "  ", "#Intro", ".md"})
        EXPECT_EQ(resolve(QString::fromUtf8(target), std::nullopt, files({"Note.md", "image.png"})), std::nullopt)
            << target;

    const QList<Candidate> aliased{{QStringLiteral("Plans.md"), QStringLiteral("Plans"), {QStringLiteral(" Roadmap ")}},
                                   {QStringLiteral("Roadmap.md"), QStringLiteral("Roadmap"), {}}};
    EXPECT_EQ(resolve(QStringLiteral("roadmap"), std::nullopt, aliased),
              (Resolution{QStringLiteral("Roadmap.md"), MatchKind::Filename}));
    EXPECT_EQ(resolve(QStringLiteral("ROADMAP"), std::nullopt, aliased.mid(0, 1)),
              (Resolution{QStringLiteral("Plans.md"), MatchKind::Alias}));
    const QList<Candidate> titled{{QStringLiteral("2024-05-03.md"), QStringLiteral("Weekly Review"), {}}};
    EXPECT_EQ(resolve(QStringLiteral("weekly review"), std::nullopt, titled),
              (Resolution{QStringLiteral("2024-05-03.md"), MatchKind::Title}));
}

TEST(VaultNoteLinkResolver, OutgoingLinksAndMatchKindText)
{
    const auto links = outgoingLinks(QStringLiteral("[[Alpha]] [[alpha#x]] [[Missing]]"), std::nullopt,
                                     files({"Alpha.md"}));
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links[0], (OutgoingLink{QStringLiteral("Alpha"), Resolution{QStringLiteral("Alpha.md"), MatchKind::Filename}}));
    EXPECT_EQ(links[1], (OutgoingLink{QStringLiteral("Missing"), std::nullopt}));

    for (MatchKind kind : {MatchKind::Path, MatchKind::Filename, MatchKind::Alias, MatchKind::Title})
        EXPECT_EQ(matchKindFromString(toString(kind)), kind);
    EXPECT_EQ(toString(MatchKind::Filename), QStringLiteral("filename"));
    EXPECT_EQ(matchKindFromString(QStringLiteral("Path")), std::nullopt);
}
