#pragma once

#include "Git/GitSyncCause.h"

#include <QString>

namespace cindral {

enum class CaptureExtractionKind { meetingNote, clipPDF };
enum class ExportActivityKind { sharePack, note, bibliography };

// The catalogue of texts from which every activity record's title and
// detail are made. `kind` names the case; the payload fields that the case
// carries are set, the others are ignored.
struct AppActivityTemplate {
    enum class Case {
        gitBackupRunning, gitBackupSucceeded, gitBackupNeedsAttention, gitBackupInterrupted,
        vaultIndexingRunning, vaultIndexingSucceeded, vaultIndexingInterrupted,
        captureExtractionRunning, captureExtractionSucceeded, captureExtractionFailed, captureExtractionInterrupted,
        aiGenerationRunning, aiGenerationSucceeded, aiGenerationFailed, aiGenerationInterrupted,
        integrityScanRunning, integrityScanSucceeded, integrityScanNeedsAttention, integrityScanInterrupted,
        noteImportRunning, noteImportSucceeded, noteImportFailed, noteImportInterrupted,
        exportPreflight, exportRunning, exportSucceeded, exportFailed, exportInterrupted,
    };

    Case kind = Case::gitBackupRunning;
    bool pushPending = false;                                        // gitBackupSucceeded
    GitSyncCause cause = GitSyncCause::other;                        // gitBackupNeedsAttention
    int count = 0;                                                   // noteCount / issueCount
    CaptureExtractionKind extraction = CaptureExtractionKind::meetingNote; // captureExtraction*
    ExportActivityKind exportKind = ExportActivityKind::note;        // export*

    static AppActivityTemplate of(Case kind) { return AppActivityTemplate{kind}; }
    static AppActivityTemplate gitBackupSucceeded(bool pushPending);
    static AppActivityTemplate gitBackupNeedsAttention(GitSyncCause cause);
    static AppActivityTemplate withCount(Case kind, int count);
    static AppActivityTemplate captureExtraction(Case kind, CaptureExtractionKind extraction);
    static AppActivityTemplate exportActivity(Case kind, ExportActivityKind exportKind);

    QString title() const;
    QString detail() const;
    bool operator==(const AppActivityTemplate& other) const;
};

} // namespace cindral
