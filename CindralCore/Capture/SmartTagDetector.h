#pragma once

#include "Capture/EntryTag.h"

#include <QList>
#include <QString>

namespace cindral {

// Tells which entry tags a text carries from fixed cue phrases, tested
// against the lower-cased text. No model, no network; any thread.
namespace SmartTagDetector {

// Found tags in declaration order, each once; a follow-up is a task too.
// The embedded transcript of a minutes note is left out.
QList<EntryTag> tags(const QString& text);

} // namespace SmartTagDetector

} // namespace cindral
