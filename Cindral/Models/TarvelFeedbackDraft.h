#pragma once

#include "Models/TarvelFeedbackCategory.h"

#include <QString>

// The feedback report being written. The defaults are the empty draft a
// store starts with: diagnostics on, nothing personal attached or kept.
struct TarvelFeedbackDraft {
    TarvelFeedbackCategory category = TarvelFeedbackCategory::other;
    QString description;
    bool includeDiagnostics = true;
    bool attachCurrentNote = false;
    bool attachExportFile = false;
    bool allowFileNames = false;
    bool allowFullLocalPaths = false;

    bool operator==(const TarvelFeedbackDraft&) const = default;
};
