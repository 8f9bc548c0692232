#include "Editor/RevisionedTextBuffer.h"

#include <limits>

namespace cindral {

namespace {

// A boundary between a high and a low surrogate would leave half a character.
bool splitsSurrogatePair(const QString& text, qsizetype offset)
{
    return offset > 0 && offset < text.size() && text.at(offset - 1).isHighSurrogate()
        && text.at(offset).isLowSurrogate();
}

} // namespace

RevisionedTextBuffer::RevisionedTextBuffer(QString text, int64_t revision)
    : m_text(std::move(text))
    , m_revision(revision < 0 ? 0 : revision)
{
}

void RevisionedTextBuffer::reset(QString text, int64_t revision)
{
    m_text = std::move(text);
    m_revision = revision < 0 ? 0 : revision;
}

RevisionedTextBuffer::ApplyResult RevisionedTextBuffer::apply(int64_t revision, const QList<Change>& changes)
{
    if (m_revision == std::numeric_limits<int64_t>::max()) {
        // No next revision exists; the expected number saturates rather than overflow.
        return RevisionGap{m_revision, revision};
    }
    const int64_t next = m_revision + 1;
    if (revision != next)
        return RevisionGap{next, revision};
    if (changes.isEmpty())
        return InvalidRange{};

    const qsizetype length = m_text.size();
    qsizetype capacity = length;
    for (const Change& change : changes)
        capacity += change.insert.size();
    QString result;
    result.reserve(capacity);

    int64_t cursor = 0;
    for (const Change& change : changes) {
        if (change.from < cursor || change.to < change.from || change.to > length)
            return InvalidRange{};
        if (splitsSurrogatePair(m_text, qsizetype(change.from)) || splitsSurrogatePair(m_text, qsizetype(change.to)))
            return InvalidRange{};
        result.append(QStringView(m_text).mid(qsizetype(cursor), qsizetype(change.from - cursor)));
        result.append(change.insert);
        cursor = change.to;
    }
    result.append(QStringView(m_text).mid(qsizetype(cursor)));

    m_text = std::move(result);
    m_revision = revision;
    return Applied{};
}

} // namespace cindral
