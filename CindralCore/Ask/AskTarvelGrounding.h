#pragma once

#include <QSet>
#include <QString>

namespace cindral {

// Decides what an Ask answer is grounded on; pure, any thread.
namespace AskTarvelGrounding {

// The words that name what the question is about: its search terms without
// the generic words of any question ("date", "when", "note", ...).
QSet<QString> specificSubjectTerms(const QString& question);

} // namespace AskTarvelGrounding

} // namespace cindral
