#include "History/AppActivityTemplate.h"

namespace cindral {

using C = AppActivityTemplate::Case;

AppActivityTemplate AppActivityTemplate::gitBackupSucceeded(bool pushPending)
{
    AppActivityTemplate t{C::gitBackupSucceeded};
    t.pushPending = pushPending;
    return t;
}

AppActivityTemplate AppActivityTemplate::gitBackupNeedsAttention(GitSyncCause cause)
{
    AppActivityTemplate t{C::gitBackupNeedsAttention};
    t.cause = cause;
    return t;
}

AppActivityTemplate AppActivityTemplate::withCount(Case kind, int count)
{
    AppActivityTemplate t{kind};
    t.count = count;
    return t;
}

AppActivityTemplate AppActivityTemplate::captureExtraction(Case kind, CaptureExtractionKind extraction)
{
    AppActivityTemplate t{kind};
    t.extraction = extraction;
    return t;
}

AppActivityTemplate AppActivityTemplate::exportActivity(Case kind, ExportActivityKind exportKind)
{
    AppActivityTemplate t{kind};
    t.exportKind = exportKind;
    return t;
}

bool AppActivityTemplate::operator==(const AppActivityTemplate& other) const
{
    if (kind != other.kind)
        return false;
    switch (kind) {
    case C::gitBackupSucceeded: return pushPending == other.pushPending;
    case C::gitBackupNeedsAttention: return cause == other.cause;
    case C::vaultIndexingSucceeded:
    case C::integrityScanNeedsAttention:
    case C::noteImportSucceeded: return count == other.count;
    case C::captureExtractionRunning:
    case C::captureExtractionSucceeded:
    case C::captureExtractionFailed:
    case C::captureExtractionInterrupted: return extraction == other.extraction;
    case C::exportPreflight:
    case C::exportRunning:
    case C::exportSucceeded:
    case C::exportFailed:
    case C::exportInterrupted: return exportKind == other.exportKind;
    default: return true;
    }
}

namespace {

QString exportSuffix(ExportActivityKind kind)
{
    switch (kind) {
    case ExportActivityKind::sharePack: return QStringLiteral(" Share Pack");
    case ExportActivityKind::note: return QStringLiteral(" note");
    case ExportActivityKind::bibliography: return QStringLiteral(" bibliography");
    }
    return {};
}

QString counted(int count, const char* one, const char* prefix, const char* suffix)
{
    if (count == 1)
        return QString::fromUtf8(one);
    return QString::fromUtf8(prefix) + QString::number(count) + QString::fromUtf8(suffix);
}

QString exportDetail(C kind, ExportActivityKind exportKind)
{
    const int k = static_cast<int>(exportKind);
    static const char* preflight[] = {"Checking the Share Pack before writing it.", "Checking the note export before writing it.",
                                      "Checking the bibliography before writing it."};
    static const char* running[] = {"Writing the Share Pack.", "Writing the note export.", "Writing the bibliography export."};
    static const char* succeeded[] = {"Share Pack is ready.", "Note export is ready.", "Bibliography export is ready."};
    static const char* failed[] = {"Tarvel couldn't finish the Share Pack export.", "Tarvel couldn't finish the note export.",
                                   "Tarvel couldn't finish the bibliography export."};
    switch (kind) {
    case C::exportPreflight: return QString::fromUtf8(preflight[k]);
    case C::exportRunning: return QString::fromUtf8(running[k]);
    case C::exportSucceeded: return QString::fromUtf8(succeeded[k]);
    case C::exportFailed: return QString::fromUtf8(failed[k]);
    default: return QStringLiteral("Tarvel closed before this export finished.");
    }
}

} // namespace

QString AppActivityTemplate::title() const
{
    switch (kind) {
    case C::gitBackupRunning: return QStringLiteral("Backing up vault");
    case C::gitBackupSucceeded: return QStringLiteral("Vault backed up");
    case C::gitBackupNeedsAttention: return QStringLiteral("Backup needs attention");
    case C::gitBackupInterrupted: return QStringLiteral("Backup interrupted");
    case C::vaultIndexingRunning: return QStringLiteral("Indexing vault");
    case C::vaultIndexingSucceeded: return QStringLiteral("Vault indexed");
    case C::vaultIndexingInterrupted: return QStringLiteral("Indexing interrupted");
    case C::captureExtractionRunning: return QStringLiteral("Extracting capture");
    case C::captureExtractionSucceeded: return QStringLiteral("Capture extracted");
    case C::captureExtractionFailed: return QStringLiteral("Extraction failed");
    case C::captureExtractionInterrupted: return QStringLiteral("Extraction interrupted");
    case C::aiGenerationRunning: return QStringLiteral("Generating with AI");
    case C::aiGenerationSucceeded: return QStringLiteral("AI generation complete");
    case C::aiGenerationFailed: return QStringLiteral("AI generation failed");
    case C::aiGenerationInterrupted: return QStringLiteral("AI generation interrupted");
    case C::integrityScanRunning: return QStringLiteral("Scanning vault");
    case C::integrityScanSucceeded: return QStringLiteral("Vault scan complete");
    case C::integrityScanNeedsAttention: return QStringLiteral("Vault scan needs attention");
    case C::integrityScanInterrupted: return QStringLiteral("Scan interrupted");
    case C::noteImportRunning: return QStringLiteral("Importing notes");
    case C::noteImportSucceeded: return QStringLiteral("Notes imported");
    case C::noteImportFailed: return QStringLiteral("Note import failed");
    case C::noteImportInterrupted: return QStringLiteral("Note import interrupted");
    case C::exportPreflight: return QStringLiteral("Preparing export");
    case C::exportRunning: return QStringLiteral("Exporting") + exportSuffix(exportKind);
    case C::exportSucceeded: return QStringLiteral("Exported") + exportSuffix(exportKind);
    case C::exportFailed: return QStringLiteral("Export failed") + exportSuffix(exportKind);
    case C::exportInterrupted: return QStringLiteral("Export interrupted") + exportSuffix(exportKind);
    }
    return {};
}

QString AppActivityTemplate::detail() const
{
    const bool meeting = extraction == CaptureExtractionKind::meetingNote;
    switch (kind) {
    case C::gitBackupRunning: return QStringLiteral("Syncing your vault with Git.");
    case C::gitBackupSucceeded:
        return pushPending ? QStringLiteral("Committed locally; push is pending.") : QStringLiteral("Committed and pushed.");
    case C::gitBackupNeedsAttention:
        switch (cause) {
        case GitSyncCause::auth: return QStringLiteral("Git needs your credentials.");
        case GitSyncCause::offline: return QStringLiteral("Waiting for a network connection.");
        case GitSyncCause::diverged: return QStringLiteral("Remote changes need review before this can continue.");
        case GitSyncCause::notARepo: return QStringLiteral("This vault has no Git repository.");
        case GitSyncCause::nestedRepository: return QStringLiteral("This vault sits inside another Git repository.");
        case GitSyncCause::missingTool: return QStringLiteral("Git is not available on this Mac.");
        case GitSyncCause::other: return QStringLiteral("Git backup could not finish.");
        }
        return {};
    case C::gitBackupInterrupted:
        return QStringLiteral("Tarvel closed before this backup finished. It will retry on its own.");
    case C::vaultIndexingRunning: return QStringLiteral("Scanning your notes and files.");
    case C::vaultIndexingSucceeded: return counted(count, "Indexed 1 note.", "Indexed ", " notes.");
    case C::vaultIndexingInterrupted:
        return QStringLiteral("Tarvel closed, or the vault changed, before this finished. It refreshes automatically.");
    case C::captureExtractionRunning:
        return meeting ? QStringLiteral("Summarizing your transcript into a note.") : QStringLiteral("Extracting text from the clip.");
    case C::captureExtractionSucceeded:
        return meeting ? QStringLiteral("Meeting note created.") : QStringLiteral("Extracted PDF text into the clip.");
    case C::captureExtractionFailed:
        return meeting ? QStringLiteral("Couldn't summarize this transcript.") : QStringLiteral("Couldn't extract text from this PDF.");
    case C::captureExtractionInterrupted: return QStringLiteral("Tarvel closed before this finished.");
    case C::aiGenerationRunning: return QStringLiteral("Creating content with AI.");
    case C::aiGenerationSucceeded: return QStringLiteral("Finished generating content.");
    case C::aiGenerationFailed: return QStringLiteral("The AI request didn't complete.");
    case C::aiGenerationInterrupted: return QStringLiteral("Tarvel closed before this finished.");
    case C::integrityScanRunning: return QStringLiteral("Checking your notes for integrity issues.");
    case C::integrityScanSucceeded: return QStringLiteral("No integrity issues found.");
    case C::integrityScanNeedsAttention: return counted(count, "Found 1 issue to review.", "Found ", " issues to review.");
    case C::integrityScanInterrupted: return QStringLiteral("Tarvel closed, or the vault changed, before this finished.");
    case C::noteImportRunning: return QStringLiteral("Bringing notes into your vault.");
    case C::noteImportSucceeded: return counted(count, "Imported 1 note.", "Imported ", " notes.");
    case C::noteImportFailed: return QStringLiteral("Tarvel couldn't finish importing notes.");
    case C::noteImportInterrupted: return QStringLiteral("Tarvel closed before this import finished.");
    case C::exportPreflight:
    case C::exportRunning:
    case C::exportSucceeded:
    case C::exportFailed:
    case C::exportInterrupted: return exportDetail(kind, exportKind);
    }
    return {};
}

} // namespace cindral
