#include "Research/ResearchBibliographyStyle.h"
#include "Research/ResearchBrokenCitation.h"
#include "Research/ResearchUnifiedFlow.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace cindral;

TEST(ResearchBibliographyStyleTest, StoredIdentifiersReadBackAsPresetsOrImportedStyles)
{
    using Kind = ResearchBibliographyStyle::Kind;
    using Source = ResearchBibliographyStyle::Source;
    const struct {
        const char* stored;
        const char* title;
        Kind kind;
        Source source;
    } cases[] = {
        {"apa", "APA 7", Kind::authorDate, Source::bundled},
        {"vancouver", "Vancouver", Kind::numeric, Source::bundled},
        {"harvard", "Harvard", Kind::authorDate, Source::bundled}, // legacy, still understood
        {"APA", "APA", Kind::authorDate, Source::imported},        // case-sensitive
        {"my-journal", "my-journal", Kind::authorDate, Source::imported},
    };
    for (const auto& c : cases) {
        const ResearchBibliographyStyle style = ResearchBibliographyStyle::fromStoredRawValue(QString::fromUtf8(c.stored));
        EXPECT_EQ(style.rawValue, QString::fromUtf8(c.stored));
        EXPECT_EQ(style.title, QString::fromUtf8(c.title)) << c.stored;
        EXPECT_EQ(style.kind, c.kind) << c.stored;
        EXPECT_EQ(style.source, c.source) << c.stored;
    }
    EXPECT_EQ(ResearchBibliographyStyle::allCases().size(), 6);
    EXPECT_EQ(ResearchBibliographyStyle::allCases().first(), ResearchBibliographyStyle::apa());
    EXPECT_FALSE(ResearchBibliographyStyle::allCases().contains(ResearchBibliographyStyle::fromStoredRawValue(
        QStringLiteral("harvard"))))
        << "legacy presets are not offered";
}

TEST(ResearchUnifiedFlowTest, NotesAreOneAcrossUnicodeFormsAndIntentsCompareByCase)
{
    const ResearchUnifiedFlow::NoteIdentity composed{QStringLiteral("v1"), QStringLiteral("Caf\u00e9/Notes.md")};
    const ResearchUnifiedFlow::NoteIdentity decomposed{QStringLiteral("v1"), QStringLiteral("Cafe\u0301/Notes.md")};
    const ResearchUnifiedFlow::NoteIdentity otherVault{QStringLiteral("v2"), QStringLiteral("Caf\u00e9/Notes.md")};
    EXPECT_EQ(composed, decomposed);
    EXPECT_NE(composed, otherVault);
    const QSet<ResearchUnifiedFlow::NoteIdentity> anchored{composed};
    EXPECT_TRUE(anchored.contains(decomposed));
    EXPECT_FALSE(anchored.contains(otherVault));

    ResearchUnifiedFlow::PendingCitationToken token;
    token.note = composed;
    ResearchUnifiedFlow::PendingCitationToken sameNoteNewToken = token;
    sameNoteNewToken.id = QUuid::createUuid();
    EXPECT_NE(token, sameNoteNewToken) << "every token is its own request";

    using Request = ResearchUnifiedFlow::SourceCaptureRequest;
    EXPECT_EQ(Request{ResearchUnifiedFlow::LibraryIntent{}}, Request{ResearchUnifiedFlow::LibraryIntent{}});
    EXPECT_NE(Request{ResearchUnifiedFlow::LibraryIntent{}}, Request{ResearchUnifiedFlow::CitationInsertionIntent{token}});
    EXPECT_EQ((Request{ResearchUnifiedFlow::ResolveUnresolvedCitationIntent{composed, QStringLiteral("k")}}),
              (Request{ResearchUnifiedFlow::ResolveUnresolvedCitationIntent{decomposed, QStringLiteral("k")}}));
}

TEST(ResearchBrokenCitationTest, OneKeyOnOneLineOfOneNoteIsOneBrokenCitation)
{
    ResearchBrokenCitation lower;
    lower.citeKey = QStringLiteral("smith2020");
    lower.sourceURL = QUrl::fromLocalFile(QStringLiteral("/vault/./Notes/Claim.md"));
    lower.lineNumber = 12;
    ResearchBrokenCitation upper = lower;
    upper.citeKey = QStringLiteral("Smith2020");
    upper.sourceURL = QUrl::fromLocalFile(QStringLiteral("/vault/Notes/Claim.md"));
    EXPECT_EQ(lower.id(), QStringLiteral("smith2020|/vault/Notes/Claim.md|12"));
    EXPECT_EQ(lower.id(), upper.id());
    EXPECT_NE(lower, upper) << "the records themselves keep the key as written";
    upper.lineNumber = 13;
    EXPECT_NE(lower.id(), upper.id());
}
