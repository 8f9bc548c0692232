#pragma once

#include "Models/RawValueEnum.h"

#include <QObject>
#include <QString>
#include <QUuid>

#include <optional>

// One insert-citation flow, from choosing the destination note to the
// editor's confirmation. Main thread only; `changed` fires when a field
// really changes. The store holds at most one, compared by identity.
class ResearchCitationSession : public QObject {
    Q_OBJECT

public:
    enum class Phase { preview, opening, placing, inserting, inserted, failed };

    ResearchCitationSession(QString sourceID, QString citeKey, QString sourceTitle, QString vaultID,
                            QObject* parent = nullptr);

    // Also the request identifier of its placements, hand-off and insertion.
    const QUuid& id() const { return m_id; }
    // The source's `sourceID`, or its cite key lower-cased.
    const QString& sourceID() const { return m_sourceID; }
    const QString& citeKey() const { return m_citeKey; }
    const QString& sourceTitle() const { return m_sourceTitle; }
    // The vault selected when the session began.
    const QString& vaultID() const { return m_vaultID; }

    Phase phase() const { return m_phase; }
    void setPhase(Phase phase);
    const std::optional<QString>& message() const { return m_message; }
    void setMessage(const std::optional<QString>& message);
    bool editorReady() const { return m_editorReady; }
    void setEditorReady(bool ready);
    bool handoffDispatched() const { return m_handoffDispatched; }
    void setHandoffDispatched(bool dispatched);
    bool userPlaced() const { return m_userPlaced; }
    void setUserPlaced(bool placed);
    const std::optional<QString>& resultDocument() const { return m_resultDocument; }
    void setResultDocument(const std::optional<QString>& document);
    // A later editor snapshot with this revision is stale.
    const std::optional<QString>& previousEditorRevision() const { return m_previousEditorRevision; }
    void setPreviousEditorRevision(const std::optional<QString>& revision);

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

    const QUuid m_id = QUuid::createUuid();
    const QString m_sourceID;
    const QString m_citeKey;
    const QString m_sourceTitle;
    const QString m_vaultID;
    Phase m_phase = Phase::preview;
    std::optional<QString> m_message;
    bool m_editorReady = false;
    bool m_handoffDispatched = false;
    bool m_userPlaced = false;
    std::optional<QString> m_resultDocument;
    std::optional<QString> m_previousEditorRevision;
};

template <>
struct cindral::RawValues<ResearchCitationSession::Phase> {
    static constexpr std::array<std::pair<ResearchCitationSession::Phase, const char*>, 6> table{{
        {ResearchCitationSession::Phase::preview, "preview"},
        {ResearchCitationSession::Phase::opening, "opening"},
        {ResearchCitationSession::Phase::placing, "placing"},
        {ResearchCitationSession::Phase::inserting, "inserting"},
        {ResearchCitationSession::Phase::inserted, "inserted"},
        {ResearchCitationSession::Phase::failed, "failed"},
    }};
};
