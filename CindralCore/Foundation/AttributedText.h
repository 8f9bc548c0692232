#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace cindral {

// Inline styling flags of a run (the values are those of the platform's
// inline presentation intents, so they can be exchanged unchanged).
enum InlinePresentationIntent : int {
    InlineNone = 0,
    InlineEmphasized = 1,
    InlineStronglyEmphasized = 2,
    InlineCode = 4,
    InlineStrikethrough = 32,
};

// A block intent: an identity and its components (only headings are read).
struct PresentationIntent {
    struct Component {
        enum class Kind { header, other };
        Kind kind = Kind::other;
        int headerLevel = 0;
        bool operator==(const Component&) const = default;
    };
    QList<Component> components;
    int identity = 0;

    static PresentationIntent header(int level, int identity);
    bool operator==(const PresentationIntent&) const = default;
};

struct AttributedRun {
    QString text;
    int inlineIntent = InlineNone;
    std::optional<QUrl> link;
    std::optional<PresentationIntent> presentationIntent;

    bool sameAttributes(const AttributedRun& other) const;
    bool operator==(const AttributedRun&) const = default;
};

// Rich text without any user interface: a text divided into runs, each with
// optional inline styling, a link and a block intent.
struct AttributedText {
    QList<AttributedRun> runs;

    // Appends a run, joining it to the last one when the attributes match.
    void append(const AttributedRun& run);
    void append(const QString& plainText);
    void append(const AttributedText& other);
    QString string() const;
    bool operator==(const AttributedText&) const = default;
};

} // namespace cindral
