#include "App/UnsavedWorkQuitGuard.h"

#include <QMessageBox>
#include <QPushButton>

namespace UnsavedWorkQuitGuard {

bool shouldHoldQuit(const Hooks& hooks)
{
    if (hooks.settleSourceFileBeforeQuit && !hooks.settleSourceFileBeforeQuit()) {
        const auto name = hooks.presentedSourceFileName ? hooks.presentedSourceFileName() : std::nullopt;
        const QString fileName = name && !name->isEmpty() ? *name : QStringLiteral("the open file");
        return hooks.confirmQuitAfterSaveFailure ? hooks.confirmQuitAfterSaveFailure(fileName) : true;
    }
    if (hooks.hasUnsavedMarkdownTabs && hooks.hasUnsavedMarkdownTabs()) {
        const bool ranAtOnce = hooks.runAfterResolvingUnsavedTabs
            && hooks.runAfterResolvingUnsavedTabs(hooks.terminate ? hooks.terminate : [] {});
        if (ranAtOnce)
            return false;
        if (hooks.showMainWindow)
            hooks.showMainWindow();
        return true;
    }
    const int buffers = hooks.standaloneEditorBufferCount ? hooks.standaloneEditorBufferCount() : 0;
    if (buffers > 0)
        return hooks.confirmQuitWithUnsavedEditorWindows ? hooks.confirmQuitWithUnsavedEditorWindows(buffers) : true;
    return false;
}

QString saveFailureTitle(const QString& fileName)
{
    return QStringLiteral("Tarvel couldn't save ") + fileName + QLatin1Char('.');
}

QString unsavedEditorWindowsTitle(int count)
{
    const QString files = count == 1 ? QStringLiteral("1 file") : QString::number(count) + QStringLiteral(" files");
    return QStringLiteral("You have unsaved changes in ") + files + QStringLiteral(" open in editor windows.");
}

namespace {

bool askFirstButton(QMessageBox::Icon icon, const QString& title, const QString& text, const QString& first,
                    const QString& second)
{
    QMessageBox box(icon, QStringLiteral("Tarvel"), title);
    box.setInformativeText(text);
    QPushButton* firstButton = box.addButton(first, QMessageBox::AcceptRole);
    box.addButton(second, QMessageBox::DestructiveRole);
    box.setDefaultButton(firstButton);
    box.exec();
    return box.clickedButton() == firstButton;
}

} // namespace

bool confirmQuitAfterSaveFailure(const QString& fileName)
{
    return askFirstButton(QMessageBox::Critical, saveFailureTitle(fileName),
                          QStringLiteral("The file may be read-only or its disk may be full. Quitting now risks losing "
                                         "the unsaved edit if Tarvel's crash recovery hasn't captured it yet. Fix the "
                                         "problem and try saving again, or quit anyway."),
                          QStringLiteral("Don't Quit"), QStringLiteral("Quit Anyway"));
}

bool confirmQuitWithUnsavedEditorWindows(int count)
{
    return askFirstButton(QMessageBox::Warning, unsavedEditorWindowsTitle(count),
                          QStringLiteral("Quitting now keeps that work recoverable on next launch, but it won't be "
                                         "written to disk. Go back to save, or quit anyway."),
                          QStringLiteral("Review"), QStringLiteral("Quit Anyway"));
}

} // namespace UnsavedWorkQuitGuard
