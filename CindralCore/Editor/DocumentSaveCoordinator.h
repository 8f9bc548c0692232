#pragma once

#include <QString>

namespace cindral {

enum class DocumentSaveDisposition {
    alreadyPersisted, // the file already holds the live text
    writeOriginal,    // the file still holds the verified text: write over it
    externalConflict, // someone else changed the file: do not write
};

namespace DocumentSaveCoordinator {

// Compares whole texts by canonical equivalence, disk against live first.
DocumentSaveDisposition disposition(const QString& verifiedText, const QString& liveText, const QString& diskText);

} // namespace DocumentSaveCoordinator

} // namespace cindral
