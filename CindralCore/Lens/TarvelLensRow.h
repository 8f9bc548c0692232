#pragma once

#include "Capture/EntryTag.h"
#include "Foundation/RawValueEnum.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include <array>
#include <optional>
#include <utility>

namespace cindral {

enum class TarvelLensRowKind { capture, note, source };

template <>
struct RawValues<TarvelLensRowKind> {
    static constexpr std::array table{
        std::pair{TarvelLensRowKind::capture, "capture"},
        std::pair{TarvelLensRowKind::note, "note"},
        std::pair{TarvelLensRowKind::source, "source"},
    };
};

// One row of the lens surfaces: a capture, a note or a research source.
struct TarvelLensRow {
    QString id;
    TarvelLensRowKind kind = TarvelLensRowKind::note;
    QString title;
    QString text;
    QDateTime date;
    QUrl sourceURL;
    QString sourcePath;
    QList<EntryTag> tags;
    QString propertySummary;
    int wordCount = 0;
    int lineCount = 0;
    int openLoopCount = 0;
    int decisionCount = 0;
    int questionCount = 0;
    std::optional<QString> citationKey;

    bool operator==(const TarvelLensRow&) const = default;
};

} // namespace cindral
