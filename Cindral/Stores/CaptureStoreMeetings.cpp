// Meeting minutes bookkeeping: the pill, blocked recordings, pending
// decisions and the tokens that keep late steps from applying.
#include "Stores/CaptureStore.h"

void CaptureStore::updateMeetings(const std::function<void(MeetingsState&)>& change)
{
    modify(m_meetings, change, &CaptureStore::meetingsChanged);
}

QUuid CaptureStore::renewMinutesSummaryRequestToken()
{
    m_meetings.minutesSummaryRequestToken = QUuid::createUuid();
    return m_meetings.minutesSummaryRequestToken;
}

void CaptureStore::resetMinutesRecordingState()
{
    updateMeetings([](MeetingsState& meetings) {
        meetings.meetingPillNote.reset();
        meetings.minutesJournalBegan = false;
        meetings.minutesApproximateTranscriptCheckpoint.clear();
        meetings.minutesApproximateSegmentCheckpointCount = 0;
        meetings.minutesApproximateLegSequence = 0;
    });
}
