#include "Ask/EditPlan.h"

#include "Ask/EditDiff.h"

namespace cindral {

std::optional<FileEdit> FileEdit::make(const QString& id, const QString& title, const QString& originalText,
                                       const QString& proposedText, int context)
{
    QList<EditHunk> hunks = EditDiff::hunks(originalText, proposedText, context);
    if (hunks.isEmpty())
        return std::nullopt;
    return FileEdit{id, title, originalText, std::move(hunks)};
}

QString FileEdit::applying(const QSet<QString>& approvedHunkIDs) const
{
    return EditDiff::apply(originalText, hunks, approvedHunkIDs);
}

EditPlan EditPlan::make(const QString& title, const QList<FileEdit>& files)
{
    EditPlan plan{QUuid::createUuid(), title, {}};
    for (const FileEdit& file : files) {
        if (!file.hunks.isEmpty())
            plan.files.append(file);
    }
    return plan;
}

qsizetype EditPlan::hunkCount() const
{
    qsizetype count = 0;
    for (const FileEdit& file : files)
        count += file.hunks.size();
    return count;
}

} // namespace cindral
