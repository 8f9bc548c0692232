#pragma once

#include "Models/RawValueEnum.h"

#include <QHashFunctions>
#include <QJsonObject>
#include <QString>

#include <optional>

// The outcome of creating a destination folder for web clips.
struct WebClipDestinationFolderCreationResult {
    enum class Kind { created, alreadyExists, validation, failure };
    Kind kind = Kind::failure;
    QString text; // the folder name, or a complete sentence

    QString message() const;
    bool operator==(const WebClipDestinationFolderCreationResult&) const = default;
};

// A font chosen for one note.
struct NoteEditorFontPreference {
    QString fontName;
    double fontSize = 0;

    QJsonObject toJson() const;
    // Both keys are required.
    static std::optional<NoteEditorFontPreference> fromJson(const QJsonObject& object);
    bool operator==(const NoteEditorFontPreference&) const = default;
};

enum class ReminderConfirmationSource { composer };

enum class StarredNotesSort { recentlyStarred, recentlyModified, title, folder, manualOrder };
enum class StarredNotesGroup { none, vault, folder, type, tag };
enum class RemoteImageExportPolicy { askFirst, include, never };
enum class TarvelTableSourceStyle { compact, prettyAligned };
enum class TarvelTableCellNewlinePolicy { space, htmlBreak };
enum class TarvelLocalDataAction {
    revealTarvelCache,
    clearThumbnailCache,
    clearWebClipCache,
    clearExportTempFiles,
    rebuildSearchIndex,
    deleteDiagnosticBundles,
    clearActivityHistory,
};
enum class FirstCitedAnswerTourRestartOutcome {
    presented,
    requiresVaultSetup,
    requiresStartHere,
    requiresStartHereAndAIConfiguration,
    requiresAIConfiguration,
};
// Hint cards shown to a new user.
enum class FirstRunHint { atlas, capture, ai };

QString settingsLabel(TarvelTableSourceStyle style);
QString settingsLabel(TarvelTableCellNewlinePolicy policy);
QString settingsLabel(TarvelLocalDataAction action);

template <>
struct cindral::RawValues<StarredNotesSort> {
    static constexpr std::array<std::pair<StarredNotesSort, const char*>, 5> table{{
        {StarredNotesSort::recentlyStarred, "recentlyStarred"},
        {StarredNotesSort::recentlyModified, "recentlyModified"},
        {StarredNotesSort::title, "title"},
        {StarredNotesSort::folder, "folder"},
        {StarredNotesSort::manualOrder, "manualOrder"},
    }};
};

template <>
struct cindral::RawValues<StarredNotesGroup> {
    static constexpr std::array<std::pair<StarredNotesGroup, const char*>, 5> table{{
        {StarredNotesGroup::none, "none"},
        {StarredNotesGroup::vault, "vault"},
        {StarredNotesGroup::folder, "folder"},
        {StarredNotesGroup::type, "type"},
        {StarredNotesGroup::tag, "tag"},
    }};
};

template <>
struct cindral::RawValues<RemoteImageExportPolicy> {
    static constexpr std::array<std::pair<RemoteImageExportPolicy, const char*>, 3> table{{
        {RemoteImageExportPolicy::askFirst, "askFirst"},
        {RemoteImageExportPolicy::include, "include"},
        {RemoteImageExportPolicy::never, "never"},
    }};
};

template <>
struct cindral::RawValues<TarvelTableSourceStyle> {
    static constexpr std::array<std::pair<TarvelTableSourceStyle, const char*>, 2> table{{
        {TarvelTableSourceStyle::compact, "compact"},
        {TarvelTableSourceStyle::prettyAligned, "prettyAligned"},
    }};
};

template <>
struct cindral::RawValues<TarvelTableCellNewlinePolicy> {
    static constexpr std::array<std::pair<TarvelTableCellNewlinePolicy, const char*>, 2> table{{
        {TarvelTableCellNewlinePolicy::space, "space"},
        {TarvelTableCellNewlinePolicy::htmlBreak, "htmlBreak"},
    }};
};

template <>
struct cindral::RawValues<TarvelLocalDataAction> {
    static constexpr std::array<std::pair<TarvelLocalDataAction, const char*>, 7> table{{
        {TarvelLocalDataAction::revealTarvelCache, "revealTarvelCache"},
        {TarvelLocalDataAction::clearThumbnailCache, "clearThumbnailCache"},
        {TarvelLocalDataAction::clearWebClipCache, "clearWebClipCache"},
        {TarvelLocalDataAction::clearExportTempFiles, "clearExportTempFiles"},
        {TarvelLocalDataAction::rebuildSearchIndex, "rebuildSearchIndex"},
        {TarvelLocalDataAction::deleteDiagnosticBundles, "deleteDiagnosticBundles"},
        {TarvelLocalDataAction::clearActivityHistory, "clearActivityHistory"},
    }};
};

template <>
struct cindral::RawValues<FirstCitedAnswerTourRestartOutcome> {
    static constexpr std::array<std::pair<FirstCitedAnswerTourRestartOutcome, const char*>, 5> table{{
        {FirstCitedAnswerTourRestartOutcome::presented, "presented"},
        {FirstCitedAnswerTourRestartOutcome::requiresVaultSetup, "requiresVaultSetup"},
        {FirstCitedAnswerTourRestartOutcome::requiresStartHere, "requiresStartHere"},
        {FirstCitedAnswerTourRestartOutcome::requiresStartHereAndAIConfiguration,
         "requiresStartHereAndAIConfiguration"},
        {FirstCitedAnswerTourRestartOutcome::requiresAIConfiguration, "requiresAIConfiguration"},
    }};
};
