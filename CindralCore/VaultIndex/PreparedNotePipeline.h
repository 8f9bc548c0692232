#pragma once

#include "VaultIndex/VaultIndexStore.h"

#include <QtGlobal>

#include <functional>
#include <optional>

namespace cindral::PreparedNotePipeline {

using Prepared = std::optional<VaultIndexStore::PreparedNote>;

// Reading a note and deriving its rows needs no lock, so a build prepares
// batches of notes on several threads while the calling thread writes the
// previous batch. `prepare(i)` runs on worker threads (nothing for an item
// to skip); `consume(i, note)` runs on the calling thread in item order and
// answers false to stop, after which no further item is prepared. Answers
// whether every item was consumed.
bool run(qsizetype count, const std::function<Prepared(qsizetype)>& prepare,
         const std::function<bool(qsizetype, const Prepared&)>& consume);

// A build that wrote at least this many notes merges the full-text segments
// before it commits, so later searches and single-note updates read less.
inline constexpr qsizetype optimizeFullTextAfterChanges = 1'000;

} // namespace cindral::PreparedNotePipeline
