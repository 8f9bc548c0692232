#pragma once

#include "Models/RawValueEnum.h"
#include "Models/SimplePaneLayout.h"
#include "Models/StoreValueTypes.h"
#include "Models/VaultToolShortcut.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <optional>

// Which inspector occupies the right-hand dock of the main window.
enum class InspectorDock { none, integrity, rovovezuv, review };

template <>
struct cindral::RawValues<InspectorDock> {
    static constexpr std::array<std::pair<InspectorDock, const char*>, 4> table{{
        {InspectorDock::none, "none"},
        {InspectorDock::integrity, "integrity"},
        {InspectorDock::rovovezuv, "rovovezuv"},
        {InspectorDock::review, "review"},
    }};
};

// One-shot request to switch the main window's panes. Equal by id alone,
// so asking twice for the same layout still counts as a new request.
struct PaneLayoutRequest {
    QUuid id = QUuid::createUuid();
    SimplePaneLayout layout = SimplePaneLayout::all;

    bool operator==(const PaneLayoutRequest& other) const { return id == other.id; }
};

// One-shot request to open a workspace; equal by id alone.
struct PaletteWorkspaceRequest {
    struct Target {
        enum class Kind { tool, atlas, boards, manuscripts, rovovezuv, newCanvas };
        Kind kind = Kind::atlas;
        VaultToolShortcut tool = VaultToolShortcut::lenses; // only for tool

        static Target forTool(VaultToolShortcut shortcut) { return {Kind::tool, shortcut}; }
        static Target of(Kind kind) { return {kind, VaultToolShortcut::lenses}; }
        bool operator==(const Target& other) const
        {
            return kind == other.kind && (kind != Kind::tool || tool == other.tool);
        }
    };

    QUuid id = QUuid::createUuid();
    Target target;

    bool operator==(const PaletteWorkspaceRequest& other) const { return id == other.id; }
};

// Documents shown in the detail area instead of a note.
struct PresentedCanvas {
    QUrl url;
    QUrl vaultURL;
    bool operator==(const PresentedCanvas&) const = default;
};

struct PresentedPDF {
    QUrl url;
    QUrl vaultURL;
    std::optional<int> initialPage;
    bool operator==(const PresentedPDF&) const = default;
};

struct PresentedWordDoc {
    QUrl url;
    QUrl vaultURL;
    bool operator==(const PresentedWordDoc&) const = default;
};

struct PresentedSourceFile {
    QUrl url;
    QUrl vaultURL;
    QString language;
    bool isHTML = false;

    // Language and HTML flag from the file's extension.
    static PresentedSourceFile make(const QUrl& url, const QUrl& vaultURL);
    bool operator==(const PresentedSourceFile&) const = default;
};

// The banner shown after a capture, with review and undo.
struct CaptureConfirmation {
    QUuid id = QUuid::createUuid();
    QUrl fileURL;
    QString destinationName;
    int suggestedActionCount = 0;
    bool operator==(const CaptureConfirmation&) const = default;
};

// A reminder found in a capture, waiting for the user's decision.
struct ReminderConfirmation {
    QUuid id = QUuid::createUuid();
    ReminderConfirmationSource source = ReminderConfirmationSource::composer;
    QString rawText;
    QDateTime dueDate;

    // "I'll remind you on <date, time> — confirm?" in local time.
    QString promptText() const;
    // The source has one case, so it takes no part in equality.
    bool operator==(const ReminderConfirmation& other) const
    {
        return id == other.id && rawText == other.rawText && dueDate == other.dueDate;
    }
};

// The reminder date announced for the current capture draft.
struct CaptureReminderPreview {
    enum class Kind { scheduled, detected };
    Kind kind = Kind::detected;
    QDateTime date;
    bool operator==(const CaptureReminderPreview&) const = default;
};

// The note's text before the writing assistant last replaced it.
struct WritingAssistantUndoSnapshot {
    std::optional<QString> tabID;
    QString text;
    QString label;
    bool operator==(const WritingAssistantUndoSnapshot&) const = default;
};

// A note offered as the second side of a contradiction comparison.
struct ContradictionPickerNote {
    QString id;
    QString title;
    bool operator==(const ContradictionPickerNote&) const = default;
};

inline size_t qHash(const ContradictionPickerNote& note, size_t seed = 0)
{
    return qHashMulti(seed, note.id, note.title);
}

// Citation keys found in the selected note at one text revision.
struct SelectedCitationScan {
    QString documentKey;
    quint64 textRevision = 0;
    QSet<QString> knownKeys;
    QStringList occurrences;

    bool isCurrent(const QString& selectedPath, quint64 selectedTextRevision) const
    {
        return documentKey == selectedPath && textRevision == selectedTextRevision;
    }
    bool operator==(const SelectedCitationScan&) const = default;
};

// The compact JSON form of a vault's frontmatter vocabulary that the editor
// page completes properties from.
struct FrontmatterVocabularyPayload {
    struct Key {
        QString k;
        int n = 0;
        bool operator==(const Key&) const = default;
    };
    QList<Key> keys;
    QMap<QString, QStringList> values;

    QByteArray encoded() const;
    bool operator==(const FrontmatterVocabularyPayload&) const = default;
};
