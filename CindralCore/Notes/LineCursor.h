#pragma once

#include "Markdown/MarkdownLines.h"

#include <QString>
#include <QStringView>

namespace cindral {

// Walks the lines of a text one at a time (the same cut as MarkdownLines),
// so that readers that stop early never touch the rest of a long note.
class LineCursor {
public:
    // Starts at `from`, which must be the start of a line.
    explicit LineCursor(const QString& text, qsizetype from = 0) : m_text(text), m_position(from) {}

    // The next line without its terminator; false after the last line.
    bool next(QStringView& line)
    {
        if (m_done)
            return false;
        const qsizetype size = m_text.size();
        const QChar* data = m_text.constData();
        qsizetype i = m_position;
        while (i < size && !MarkdownLines::isTerminator(data[i]))
            ++i;
        line = QStringView(m_text).mid(m_position, i - m_position);
        if (i >= size) {
            m_done = true;
            m_position = size;
        } else {
            m_position = i + MarkdownLines::terminatorLength(m_text, i);
        }
        return true;
    }

    bool next(QString& line)
    {
        QStringView view;
        if (!next(view))
            return false;
        line = view.toString();
        return true;
    }

    // Offset just past the terminator of the line returned last.
    qsizetype position() const { return m_position; }

private:
    const QString& m_text;
    qsizetype m_position = 0;
    bool m_done = false;
};

} // namespace cindral
