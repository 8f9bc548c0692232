#pragma once

#include <QList>
#include <QString>

namespace cindral {

// What earlier meeting notes say about a meeting: the notes it rests on,
// their decisions and open actions, people, recurring series and changed
// decisions.
struct MeetingMemoryBrief {
    struct Source {
        QString id;
        QString title;
        bool operator==(const Source&) const = default;
    };
    struct Claim {
        QString id;
        QString text;
        bool operator==(const Claim&) const = default;
    };
    struct Person {
        QString id;
        QString name;
        bool operator==(const Person&) const = default;
    };
    struct RecurringSeries {
        QString id;
        QString title;
        bool operator==(const RecurringSeries&) const = default;
    };
    struct DecisionChange {
        QString id;
        QString summary;
        bool operator==(const DecisionChange&) const = default;
    };

    QList<Source> sources;
    QList<Claim> decisionClaims;
    QList<Claim> actionClaims;
    QList<Person> people;
    QList<RecurringSeries> recurringSeries;
    QList<DecisionChange> decisionChanges;

    bool isEmpty() const
    {
        return sources.isEmpty() && decisionClaims.isEmpty() && actionClaims.isEmpty() && people.isEmpty()
            && recurringSeries.isEmpty() && decisionChanges.isEmpty();
    }
    bool operator==(const MeetingMemoryBrief&) const = default;
};

} // namespace cindral
