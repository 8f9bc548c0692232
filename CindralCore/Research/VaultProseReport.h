#pragma once

#include "Research/ChapterProseSignal.h"
#include "Research/ProseArchitectFinding.h"
#include "Research/VoiceProfile.h"

#include <QList>
#include <QStringList>

#include <cstdint>

namespace cindral {

// The prose analysis of a set of notes (the open vault's, for the review
// surfaces and share packs). Compared field by field.
struct VaultProseReport {
    std::int64_t documentCount = 0;
    std::int64_t wordCount = 0;
    double averageSentenceLength = 0;
    double sentenceVariety = 0;
    std::int64_t passiveVoiceCount = 0;
    double readabilityScore = 0;
    QList<ChapterProseSignal> chapterSignals;
    QStringList feedback;
    VoiceProfile voiceProfile;
    QList<std::int64_t> pacingSparkline;
    QList<ProseArchitectFinding> voiceFindings;
    QList<ProseArchitectFinding> pacingFindings;
    QList<ProseArchitectFinding> sensoryFindings;
    QList<ProseArchitectFinding> logicFindings;
    QList<ProseArchitectFinding> architecturalFixes;

    bool operator==(const VaultProseReport&) const = default;
};

} // namespace cindral
