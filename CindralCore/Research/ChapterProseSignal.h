#pragma once

#include <QList>
#include <QString>

#include <cstdint>

namespace cindral {

// The prose figures of one note.
struct ChapterProseSignal {
    QString id; // the note's file path
    QString title;
    std::int64_t wordCount = 0;
    double averageSentenceLength = 0;
    double sentenceVariety = 0;
    std::int64_t passiveVoiceCount = 0;
    double readabilityScore = 0; // 0 to 100
    // One value from 1 to 8 for each of the first sentences.
    QList<std::int64_t> energySparkline;

    bool operator==(const ChapterProseSignal&) const = default;
};

} // namespace cindral
