#include "Lens/TaggedBlock.h"

namespace cindral {

QString TaggedBlock::kindToString(Kind kind)
{
    switch (kind) {
    case Kind::paragraph: return QStringLiteral("paragraph");
    case Kind::listItem: return QStringLiteral("list");
    case Kind::task: return QStringLiteral("task");
    case Kind::quote: return QStringLiteral("quote");
    case Kind::heading: return QStringLiteral("heading");
    case Kind::tableRow: return QStringLiteral("table");
    }
    return QStringLiteral("paragraph");
}

std::optional<TaggedBlock::Kind> TaggedBlock::kindFromString(const QString& raw)
{
    for (Kind kind : {Kind::paragraph, Kind::listItem, Kind::task, Kind::quote, Kind::heading, Kind::tableRow}) {
        if (kindToString(kind) == raw)
            return kind;
    }
    return std::nullopt;
}

} // namespace cindral
