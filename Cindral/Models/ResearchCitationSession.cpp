#include "Models/ResearchCitationSession.h"

ResearchCitationSession::ResearchCitationSession(QString sourceID, QString citeKey, QString sourceTitle,
                                                 QString vaultID, QObject* parent)
    : QObject(parent)
    , m_sourceID(std::move(sourceID))
    , m_citeKey(std::move(citeKey))
    , m_sourceTitle(std::move(sourceTitle))
    , m_vaultID(std::move(vaultID))
{
}

void ResearchCitationSession::setPhase(Phase phase)
{
    assign(m_phase, phase);
}

void ResearchCitationSession::setMessage(const std::optional<QString>& message)
{
    assign(m_message, message);
}

void ResearchCitationSession::setEditorReady(bool ready)
{
    assign(m_editorReady, ready);
}

void ResearchCitationSession::setHandoffDispatched(bool dispatched)
{
    assign(m_handoffDispatched, dispatched);
}

void ResearchCitationSession::setUserPlaced(bool placed)
{
    assign(m_userPlaced, placed);
}

void ResearchCitationSession::setResultDocument(const std::optional<QString>& document)
{
    assign(m_resultDocument, document);
}

void ResearchCitationSession::setPreviousEditorRevision(const std::optional<QString>& revision)
{
    assign(m_previousEditorRevision, revision);
}
