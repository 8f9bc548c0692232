#pragma once

#include "Foundation/RawValueEnum.h"

#include <QList>
#include <QString>

#include <optional>

namespace cindral {

// The daily digest: a few suggestions a day, grouped in sections.
namespace DailyDigest {

enum class SectionKind { resurface, connect, reconcile, prune, onThisDay };
enum class ActionKind { open, link, reconcile, merge, archive };

// One suggestion.
struct Item {
    QString id;
    QString title;
    QString detail;
    QString noteID;
    std::optional<QString> relatedNoteID;
    ActionKind action = ActionKind::open;
    int score = 0;

    bool operator==(const Item&) const = default;
};

struct Section {
    SectionKind kind = SectionKind::resurface;
    QString title;
    std::optional<QString> summary;
    int count = 0;
    QList<Item> items;

    bool operator==(const Section&) const = default;
};

// Only non-empty sections, in section order.
struct Digest {
    QList<Section> sections;

    bool isEmpty() const { return sections.isEmpty(); }
    bool operator==(const Digest&) const = default;
};

} // namespace DailyDigest

template <>
struct RawValues<DailyDigest::SectionKind> {
    static constexpr std::array<std::pair<DailyDigest::SectionKind, const char*>, 5> table{{
        {DailyDigest::SectionKind::resurface, "resurface"},
        {DailyDigest::SectionKind::connect, "connect"},
        {DailyDigest::SectionKind::reconcile, "reconcile"},
        {DailyDigest::SectionKind::prune, "prune"},
        {DailyDigest::SectionKind::onThisDay, "onThisDay"},
    }};
};

template <>
struct RawValues<DailyDigest::ActionKind> {
    static constexpr std::array<std::pair<DailyDigest::ActionKind, const char*>, 5> table{{
        {DailyDigest::ActionKind::open, "open"},
        {DailyDigest::ActionKind::link, "link"},
        {DailyDigest::ActionKind::reconcile, "reconcile"},
        {DailyDigest::ActionKind::merge, "merge"},
        {DailyDigest::ActionKind::archive, "archive"},
    }};
};

} // namespace cindral
