#pragma once

#include <QString>

#include <variant>

// The built-in smart lists of the notes sidebar.
enum class SimpleNotesSmartSection { allNotes, starred, recentlyModified, inbox, webClips, voiceTranscripts, dailyNotes, canvases };

// What the notes sidebar has selected for the note list: a smart list, one
// folder of one vault (a vault root is a folder whose two ids are the vault's
// id), or the atlas.
struct SimpleNotesSelection {
    struct Smart {
        SimpleNotesSmartSection section = SimpleNotesSmartSection::allNotes;
        bool operator==(const Smart&) const = default;
    };
    struct Folder {
        QString vaultID;
        QString nodeID;
        bool operator==(const Folder&) const = default;
    };
    struct Atlas {
        bool operator==(const Atlas&) const = default;
    };

    std::variant<Smart, Folder, Atlas> value = Smart{};

    static SimpleNotesSelection smart(SimpleNotesSmartSection section) { return {Smart{section}}; }
    static SimpleNotesSelection folder(const QString& vaultID, const QString& nodeID) { return {Folder{vaultID, nodeID}}; }
    static SimpleNotesSelection atlas() { return {Atlas{}}; }

    bool operator==(const SimpleNotesSelection&) const = default;
};
