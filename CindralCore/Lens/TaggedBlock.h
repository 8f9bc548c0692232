#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace cindral {

// A paragraph, list item, task, quote, heading or table row that carries tags.
struct TaggedBlock {
    enum class Kind { paragraph, listItem, task, quote, heading, tableRow };

    int line = 0;    // first line, 0-based
    int endLine = 0; // last line
    QString text;
    QStringList tags;
    std::optional<QString> blockID;
    Kind kind = Kind::paragraph;
    std::optional<QString> date;

    bool operator==(const TaggedBlock&) const = default;

    // "paragraph", "list", "task", "quote", "heading", "table".
    static QString kindToString(Kind kind);
    static std::optional<Kind> kindFromString(const QString& raw);
};

} // namespace cindral
