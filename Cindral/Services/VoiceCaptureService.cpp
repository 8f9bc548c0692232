#include "Services/VoiceCaptureService.h"

VoiceCaptureService::VoiceCaptureService(std::unique_ptr<QSettings> defaults, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults ? std::move(defaults) : std::make_unique<QSettings>())
{
}

void VoiceCaptureService::setTranscript(const QString& transcript) { assign(m_transcript, transcript); }
void VoiceCaptureService::setMockTranscript(const QString& transcript) { assign(m_mockTranscript, transcript); }
void VoiceCaptureService::setErrorMessage(const std::optional<QString>& message) { assign(m_errorMessage, message); }
void VoiceCaptureService::setListening(bool listening) { assign(m_isListening, listening); }

void VoiceCaptureService::setTranscriptionBackpressureTriggered(bool triggered)
{
    assign(m_transcriptionBackpressureTriggered, triggered);
}

void VoiceCaptureService::reportTranscriptionBackpressure()
{
    if (m_transcriptionBackpressureTriggered)
        return;
    setTranscriptionBackpressureTriggered(true);
    if (onTranscriptionBackpressure)
        onTranscriptionBackpressure();
}

void VoiceCaptureService::restoreInterruptedMeeting(const QList<cindral::MeetingTranscriptSegment>& segments,
                                                    const QString& transcript)
{
    m_meetingSegments = segments;
    m_transcript = transcript;
    emit changed();
}
