#include "Editor/DocumentSaveCoordinator.h"

#include "Platform/UnicodeText.h"

namespace cindral::DocumentSaveCoordinator {

DocumentSaveDisposition disposition(const QString& verifiedText, const QString& liveText, const QString& diskText)
{
    if (UnicodeText::canonicallyEqual(diskText, liveText))
        return DocumentSaveDisposition::alreadyPersisted;
    if (UnicodeText::canonicallyEqual(diskText, verifiedText))
        return DocumentSaveDisposition::writeOriginal;
    return DocumentSaveDisposition::externalConflict;
}

} // namespace cindral::DocumentSaveCoordinator
