#pragma once

#include "Meetings/MeetingTranscriptSegment.h"

#include <QList>
#include <QObject>
#include <QSettings>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// Live speech capture for voice notes and meetings. `changed` tells views
// that one of the observed values moved.
class VoiceCaptureService : public QObject {
    Q_OBJECT

public:
    // Over the standard user defaults unless others are given.
    explicit VoiceCaptureService(std::unique_ptr<QSettings> defaults = nullptr, QObject* parent = nullptr);

    QSettings& defaults() const { return *m_defaults; }

    const QString& transcript() const { return m_transcript; }
    void setTranscript(const QString& transcript);
    const QString& mockTranscript() const { return m_mockTranscript; }
    void setMockTranscript(const QString& transcript);
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    void setErrorMessage(const std::optional<QString>& message);
    bool transcriptionBackpressureTriggered() const { return m_transcriptionBackpressureTriggered; }
    void setTranscriptionBackpressureTriggered(bool triggered);
    bool isListening() const { return m_isListening; }
    void setListening(bool listening);
    // The live meeting transcript, segment by segment.
    const QList<cindral::MeetingTranscriptSegment>& meetingSegments() const { return m_meetingSegments; }

    // Called when transcription falls behind the audio.
    std::function<void()> onTranscriptionBackpressure;
    // Transcription fell behind: flags it once and tells the owner.
    void reportTranscriptionBackpressure();

    // Shows an interrupted meeting's kept segments and their transcript text again.
    void restoreInterruptedMeeting(const QList<cindral::MeetingTranscriptSegment>& segments, const QString& transcript);

signals:
    void changed();

private:
    template <typename T>
    void assign(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        emit changed();
    }

    std::unique_ptr<QSettings> m_defaults;
    QString m_transcript;
    QString m_mockTranscript;
    std::optional<QString> m_errorMessage;
    bool m_transcriptionBackpressureTriggered = false;
    bool m_isListening = false;
    QList<cindral::MeetingTranscriptSegment> m_meetingSegments;
};
