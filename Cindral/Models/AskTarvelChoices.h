#pragma once

#include "Models/RawValueEnum.h"

// What the next Ask question is grounded on.
enum class AskTarvelScope { selection, review, currentNote, vault, web, currentLens, today, currentClip, research };

// What the user wants the next answer to do.
enum class AskTarvelIntentMode { automatic, find, answer, compare, create, change };

// Where the save preview puts an answer.
enum class AskTarvelSaveDestination { appendToCurrentNote, askTarvelAnswer, todayNote, synthesisNote };

template <>
struct cindral::RawValues<AskTarvelScope> {
    static constexpr std::array<std::pair<AskTarvelScope, const char*>, 9> table{{
        {AskTarvelScope::selection, "selection"},
        {AskTarvelScope::review, "review"},
        {AskTarvelScope::currentNote, "currentNote"},
        {AskTarvelScope::vault, "vault"},
        {AskTarvelScope::web, "web"},
        {AskTarvelScope::currentLens, "currentLens"},
        {AskTarvelScope::today, "today"},
        {AskTarvelScope::currentClip, "currentClip"},
        {AskTarvelScope::research, "research"},
    }};
};

// `auto` is a C++ keyword, hence the longer case name; the raw value stays "auto".
template <>
struct cindral::RawValues<AskTarvelIntentMode> {
    static constexpr std::array<std::pair<AskTarvelIntentMode, const char*>, 6> table{{
        {AskTarvelIntentMode::automatic, "auto"},
        {AskTarvelIntentMode::find, "find"},
        {AskTarvelIntentMode::answer, "answer"},
        {AskTarvelIntentMode::compare, "compare"},
        {AskTarvelIntentMode::create, "create"},
        {AskTarvelIntentMode::change, "change"},
    }};
};

template <>
struct cindral::RawValues<AskTarvelSaveDestination> {
    static constexpr std::array<std::pair<AskTarvelSaveDestination, const char*>, 4> table{{
        {AskTarvelSaveDestination::appendToCurrentNote, "appendToCurrentNote"},
        {AskTarvelSaveDestination::askTarvelAnswer, "askTarvelAnswer"},
        {AskTarvelSaveDestination::todayNote, "todayNote"},
        {AskTarvelSaveDestination::synthesisNote, "synthesisNote"},
    }};
};
