#pragma once

#include "Design/TarvelEditorAccent.h"
#include "Design/TarvelEditorFont.h"
#include "Design/TarvelEditorPaperStyle.h"

#include <QString>

#include <optional>

// The editor look of one note.
struct TarvelEditorStyle {
    cindral::TarvelEditorFont font = cindral::TarvelEditorFont::system;
    std::optional<QString> customFontName;
    double fontSize = 15;
    cindral::TarvelEditorPaperStyle paperStyle;
    cindral::TarvelEditorAccent accent = cindral::TarvelEditorAccent::blue;
    bool rendersMermaid = true;
    bool liveMarkdownPreview = true;

    bool operator==(const TarvelEditorStyle&) const = default;

    // The CSS font-family list: a custom font three times (family, display
    // name, stored name; each quoted with inner quotes escaped) before the
    // stack of the built-in choice.
    QString fontFamilyCSS() const;
};
