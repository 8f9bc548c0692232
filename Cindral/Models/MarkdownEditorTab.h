#pragma once

#include "Models/VaultFileNode.h"

#include "Editor/DocumentRevisionState.h"

#include <QDateTime>
#include <QString>

#include <optional>

// One open note in an editor tab.
struct MarkdownEditorTab {
    QString id;
    VaultFileNode node;
    std::optional<QString> vaultID;
    QString text;
    QString originalText; // the text last read from or written to disk
    bool isDraft = false;
    qint64 selectionLocation = 0; // UTF-16 units
    qint64 selectionLength = 0;
    double scrollOffset = 0.0;
    bool isEncryptedAtRest = false;
    cindral::DocumentRevisionState revisionState;
    bool operator==(const MarkdownEditorTab&) const = default;
};

// Asks the editor to show a tab with a selection (UTF-16 units).
struct MarkdownEditorFocusRequest {
    QString tabID;
    qint64 location = 0;
    qint64 length = 0;
    bool operator==(const MarkdownEditorFocusRequest&) const = default;
};

// An open note whose file changed on disk while it was being edited.
struct ExternalMarkdownConflict {
    QString noteID;
    QString fileURL;
    QString fileName;
    QString diskText;
    QDateTime detectedAt;
    bool isEncrypted = false;
    bool operator==(const ExternalMarkdownConflict&) const = default;
};

enum class VaultItemCreationKind { markdownFile, folder };
QString toString(VaultItemCreationKind kind);
std::optional<VaultItemCreationKind> vaultItemCreationKindFromString(const QString& raw);
