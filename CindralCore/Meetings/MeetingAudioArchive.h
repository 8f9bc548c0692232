#pragma once

#include "Meetings/MeetingAudioArchiveStorage.h"

namespace cindral {

// The encrypted archive of kept meeting audio, over one storage.
class MeetingAudioArchive {
public:
    explicit MeetingAudioArchive(MeetingAudioArchiveStorage storage)
        : m_storage(std::move(storage))
    {
    }

    const MeetingAudioArchiveStorage& storage() const { return m_storage; }

private:
    MeetingAudioArchiveStorage m_storage;
};

} // namespace cindral
