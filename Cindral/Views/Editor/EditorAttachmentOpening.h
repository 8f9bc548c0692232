#pragma once

#include <QString>

// Rules for opening a file a note links to.
namespace EditorAttachmentOpening {

// Whether opening the file with its default application could run it: an
// executable file, or a script, program, installer or launcher by its name.
bool mayRunProgram(const QString& path);

} // namespace EditorAttachmentOpening
