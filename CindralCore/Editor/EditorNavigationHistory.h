#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace cindral {

// Where the editor was in one document; entries match by documentID alone.
struct EditorNavigationLocation {
    QString documentID;
    QString filePath;
    std::optional<QString> vaultID;
    QString title;
    int64_t selectionLocation = 0; // UTF-16 units
    int64_t selectionLength = 0;   // UTF-16 units
    std::optional<double> scrollPosition;
    std::optional<double> scrollFraction;

    bool operator==(const EditorNavigationLocation&) const = default;
};

// Back and forward history of the editor: one entry per document, remembering
// the position in each. A plain value; it only answers which location to show.
class EditorNavigationHistory {
public:
    // A capacity below 1 is stored as 1.
    explicit EditorNavigationHistory(int64_t capacity = 100);

    const QList<EditorNavigationLocation>& back() const { return m_back; }
    const std::optional<EditorNavigationLocation>& current() const { return m_current; }
    const QList<EditorNavigationLocation>& forward() const { return m_forward; }
    int64_t capacity() const { return m_capacity; }

    bool canGoBack() const { return !m_back.isEmpty(); }
    bool canGoForward() const { return !m_forward.isEmpty(); }

    void visit(const EditorNavigationLocation& location);
    void updateCurrent(const EditorNavigationLocation& location);
    std::optional<EditorNavigationLocation> goBack(const std::optional<EditorNavigationLocation>& from);
    std::optional<EditorNavigationLocation> goForward(const std::optional<EditorNavigationLocation>& from);
    void remove(const QString& documentID);
    void remapDocument(const QString& from, const QString& to, const QString& filePath,
                       const std::optional<QString>& vaultID, const QString& title);
    void reset();

    bool operator==(const EditorNavigationHistory&) const = default;

private:
    void trim(QList<EditorNavigationLocation>& list) const;
    void keepPosition(const std::optional<EditorNavigationLocation>& from);
    std::optional<EditorNavigationLocation> step(QList<EditorNavigationLocation>& source,
                                                 QList<EditorNavigationLocation>& destination,
                                                 const std::optional<EditorNavigationLocation>& from);

    QList<EditorNavigationLocation> m_back;
    std::optional<EditorNavigationLocation> m_current;
    QList<EditorNavigationLocation> m_forward;
    int64_t m_capacity = 1;
};

} // namespace cindral
