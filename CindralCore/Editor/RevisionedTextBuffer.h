#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <variant>

namespace cindral {

// The native copy of the text open in the editor page. The page numbers its
// edits; a delta is applied only when it is the very next revision and every
// range in it is valid, otherwise nothing changes and the caller asks the page
// for a checkpoint of the whole text.
class RevisionedTextBuffer {
public:
    // One replaced range, in UTF-16 units of the text before the revision.
    struct Change {
        int64_t from = 0;
        int64_t to = 0;
        QString insert;
        bool operator==(const Change&) const = default;
    };

    struct RevisionGap {
        int64_t expected = 0;
        int64_t received = 0;
        bool operator==(const RevisionGap&) const = default;
    };
    struct Applied {
        bool operator==(const Applied&) const = default;
    };
    struct InvalidRange {
        bool operator==(const InvalidRange&) const = default;
    };
    using ApplyResult = std::variant<RevisionGap, Applied, InvalidRange>;

    explicit RevisionedTextBuffer(QString text = {}, int64_t revision = 0);

    const QString& text() const { return m_text; }
    int64_t revision() const { return m_revision; }

    // Re-seeds from a checkpoint, whatever the revision was before.
    void reset(QString text, int64_t revision);
    // Changes the buffer only when the result is Applied. A buffer at the
    // largest revision has no next one and reports a gap; a boundary between
    // the halves of a surrogate pair is an invalid range.
    ApplyResult apply(int64_t revision, const QList<Change>& changes);

    bool operator==(const RevisionedTextBuffer&) const = default;

private:
    QString m_text;
    int64_t m_revision = 0;
};

} // namespace cindral
