#pragma once

#include <QString>

#include <optional>

namespace cindral {

// The crash-recovery journal of a meeting recording, compacted once it grows
// past its threshold.
class MeetingSessionJournal {
public:
    // Without a directory the journal lives in its own folder of the
    // application's data folder.
    explicit MeetingSessionJournal(const std::optional<QString>& directory, qint64 compactionThresholdBytes);

    const QString& directory() const { return m_directory; }
    qint64 compactionThresholdBytes() const { return m_compactionThresholdBytes; }

private:
    QString m_directory;
    qint64 m_compactionThresholdBytes;
};

} // namespace cindral
