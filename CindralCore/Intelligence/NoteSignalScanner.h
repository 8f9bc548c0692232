#pragma once

#include "Intelligence/NoteSignals.h"

#include <QString>

namespace cindral {

// Counts the signals of a note over its own text (a minutes note without its
// embedded transcript). Stateless; any thread.
namespace NoteSignalScanner {

NoteSignals scan(const QString& noteText);

} // namespace NoteSignalScanner

} // namespace cindral
