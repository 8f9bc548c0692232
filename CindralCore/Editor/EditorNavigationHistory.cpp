#include "Editor/EditorNavigationHistory.h"

#include <algorithm>

namespace cindral {

EditorNavigationHistory::EditorNavigationHistory(int64_t capacity)
    : m_capacity(std::max<int64_t>(capacity, 1))
{
}

void EditorNavigationHistory::trim(QList<EditorNavigationLocation>& list) const
{
    if (list.size() > m_capacity)
        list.remove(0, list.size() - qsizetype(m_capacity));
}

void EditorNavigationHistory::visit(const EditorNavigationLocation& location)
{
    if (m_current && m_current->documentID == location.documentID) {
        m_current = location;
        return;
    }
    if (m_current) {
        m_back.append(*m_current);
        trim(m_back);
    }
    m_current = location;
    m_forward.clear();
}

void EditorNavigationHistory::updateCurrent(const EditorNavigationLocation& location)
{
    if (m_current && m_current->documentID == location.documentID)
        m_current = location;
}

void EditorNavigationHistory::keepPosition(const std::optional<EditorNavigationLocation>& from)
{
    if (from && m_current && m_current->documentID == from->documentID)
        m_current = *from;
}

std::optional<EditorNavigationLocation> EditorNavigationHistory::step(QList<EditorNavigationLocation>& source,
                                                                      QList<EditorNavigationLocation>& destination,
                                                                      const std::optional<EditorNavigationLocation>& from)
{
    keepPosition(from);
    if (source.isEmpty())
        return std::nullopt;
    EditorNavigationLocation target = source.takeLast();
    if (m_current) {
        destination.append(*m_current);
        trim(destination);
    }
    m_current = target;
    return target;
}

std::optional<EditorNavigationLocation> EditorNavigationHistory::goBack(const std::optional<EditorNavigationLocation>& from)
{
    return step(m_back, m_forward, from);
}

std::optional<EditorNavigationLocation> EditorNavigationHistory::goForward(const std::optional<EditorNavigationLocation>& from)
{
    return step(m_forward, m_back, from);
}

void EditorNavigationHistory::remove(const QString& documentID)
{
    const auto matches = [&](const EditorNavigationLocation& l) { return l.documentID == documentID; };
    m_back.removeIf(matches);
    m_forward.removeIf(matches);
    if (m_current && matches(*m_current))
        m_current.reset();
}

void EditorNavigationHistory::remapDocument(const QString& from, const QString& to, const QString& filePath,
                                            const std::optional<QString>& vaultID, const QString& title)
{
    const auto remap = [&](EditorNavigationLocation& l) {
        if (l.documentID != from)
            return;
        l.documentID = to;
        l.filePath = filePath;
        l.vaultID = vaultID;
        l.title = title;
    };
    std::for_each(m_back.begin(), m_back.end(), remap);
    if (m_current)
        remap(*m_current);
    std::for_each(m_forward.begin(), m_forward.end(), remap);
}

void EditorNavigationHistory::reset()
{
    m_back.clear();
    m_current.reset();
    m_forward.clear();
}

} // namespace cindral
