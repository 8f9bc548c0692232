#include "History/NoteMergeBaseSelection.h"
#include "History/TrustLedger.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace cindral;
using namespace cindral::NoteMergeBaseSelection;

namespace {

struct Timeline {
    QList<NoteHistorySnapshot> snapshots; // newest first
    QHash<QString, QString> texts;

    // Adds an older snapshot after the ones already added.
    Timeline& older(const QString& id, const QString& text, std::optional<QString> parentText = std::nullopt,
                    NoteHistoryEvent event = NoteHistoryEvent::autosave, bool withHash = true)
    {
        NoteHistorySnapshot s;
        s.id = id;
        s.event = event;
        if (withHash)
            s.contentHash = TrustLedger::sha256Hex(text);
        if (parentText)
            s.parentContentHash = TrustLedger::sha256Hex(*parentText);
        snapshots.append(s);
        texts.insert(id, text);
        return *this;
    }
    ContentProvider provider() const
    {
        return [this](const NoteHistorySnapshot& s) -> std::optional<QString> {
            if (!texts.contains(s.id))
                return std::nullopt;
            return texts.value(s.id);
        };
    }
};

} // namespace

TEST(NoteMergeBaseSelection, ProvesBasesByTheFingerprintChain)
{
    EXPECT_EQ(select(QStringLiteral("a"), QStringLiteral("b"), {}, 24, {}), Result::none());

    const QString base = QStringLiteral("base");
    Timeline t;
    // ours and theirs both derive from "base", which derives from "root".
    t.older(QStringLiteral("s4"), QStringLiteral("ours"), base)
        .older(QStringLiteral("s3"), QStringLiteral("theirs"), base, NoteHistoryEvent::externalConflict)
        .older(QStringLiteral("s2"), base, QStringLiteral("root"))
        .older(QStringLiteral("s1"), QStringLiteral("root"));
    const Result r = select(QStringLiteral("ours"), QStringLiteral("theirs"), t.snapshots, 24, t.provider());
    EXPECT_EQ(r, (Result{base, QStringLiteral("s2"), Method::parentChain}));
    // The limit counts candidates, and conflict snapshots are no candidates.
    EXPECT_EQ(select(QStringLiteral("ours"), QStringLiteral("theirs"), t.snapshots, 1, t.provider()), Result::none());
    EXPECT_EQ(select(QStringLiteral("ours"), QStringLiteral("theirs"), t.snapshots, 0, t.provider()), Result::none());
}

TEST(NoteMergeBaseSelection, FallsBackToChangeContainment)
{
    Timeline t;
    t.older(QStringLiteral("c"), QStringLiteral("a\nb\nc"), std::nullopt, NoteHistoryEvent::autosave, false)
        .older(QStringLiteral("p"), QStringLiteral("a\nb"), std::nullopt, NoteHistoryEvent::autosave, false);
    const QString ours = QStringLiteral("a\nb\nc\nd");
    const QString theirs = QStringLiteral("a\nb\ne\nc and more");
    EXPECT_EQ(select(ours, theirs, t.snapshots, 24, t.provider()),
              (Result{QStringLiteral("a\nb\nc"), QStringLiteral("c"), Method::diffContainment}));

    // The candidate removed a line that theirs still has: not contained.
    Timeline removed;
    removed.older(QStringLiteral("c"), QStringLiteral("a"), std::nullopt, NoteHistoryEvent::autosave, false)
        .older(QStringLiteral("p"), QStringLiteral("a\nb"), std::nullopt, NoteHistoryEvent::autosave, false);
    EXPECT_EQ(select(QStringLiteral("a\nx"), QStringLiteral("a\nb\ny"), removed.snapshots, 24, removed.provider()).method,
              Method::none);
    EXPECT_EQ(methodFromString(QStringLiteral("diffContainment")), Method::diffContainment);
}
