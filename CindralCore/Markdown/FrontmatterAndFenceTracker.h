#pragma once

#include <QString>

namespace cindral {

// Tells, line by line from the top of a note, which lines belong to its leading
// frontmatter block ("---" on the first line, up to "---" or "...") or to a fenced
// code block (a line starting with ``` or ~~~, up to the next line starting with the
// same three characters). Several line scanners skip those lines alike.
class FrontmatterAndFenceTracker {
public:
    // Takes the next line, trimmed of tabs and space separators; true when it lies
    // in frontmatter or a fence, opening and closing lines included.
    bool skips(qsizetype index, const QString& trimmed)
    {
        if (index == 0 && trimmed == QLatin1String("---")) {
            m_inFrontmatter = true;
            return true;
        }
        if (m_inFrontmatter) {
            if (trimmed == QLatin1String("---") || trimmed == QLatin1String("..."))
                m_inFrontmatter = false;
            return true;
        }
        if (!m_fence.isEmpty()) {
            if (trimmed.startsWith(m_fence))
                m_fence.clear();
            return true;
        }
        if (trimmed.startsWith(QLatin1String("```")) || trimmed.startsWith(QLatin1String("~~~"))) {
            m_fence = trimmed.left(3);
            return true;
        }
        return false;
    }

private:
    bool m_inFrontmatter = false;
    QString m_fence;
};

} // namespace cindral
