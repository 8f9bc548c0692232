#pragma once

#include <QString>
#include <QUuid>

#include <optional>

// Navigation requests between the research views; one per application.
class ResearchNavigationState {
public:
    // A new value asks the research views to follow the request.
    QUuid revision = QUuid::createUuid();
    // The document a view was asked to open.
    std::optional<QString> requestedDocumentURL;
};
