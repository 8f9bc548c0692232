#pragma once

#include "Editor/MarkdownEditorCommand.h"

#include <QUuid>

namespace cindral {

// One delivery of a command: a ticket equal to another only by `id`, so the
// same command sent twice is delivered twice.
struct MarkdownEditorCommandRequest {
    QUuid id = QUuid::createUuid();
    MarkdownEditorCommand command;

    explicit MarkdownEditorCommandRequest(MarkdownEditorCommand command)
        : command(std::move(command))
    {
    }

    bool operator==(const MarkdownEditorCommandRequest& other) const { return id == other.id; }
};

} // namespace cindral
