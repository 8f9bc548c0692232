#pragma once

#include "Capture/EntryTag.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace cindral {

// What a notebook is mainly used for, inferred from recent notes and capture
// tags. `Automatic` means no particular use and is never inferred.
enum class TarvelMemoryStyle { Automatic, Work, Study, Research, Writing, Creator, Client, Personal };

namespace TarvelMemoryStyles {

// Every style in declaration order.
const QList<TarvelMemoryStyle>& allCases();
// "automatic", "work", "study", "research", "writing", "creator", "client", "personal".
QString rawValue(TarvelMemoryStyle style);
// Exact, case-sensitive match of a raw value.
std::optional<TarvelMemoryStyle> fromRawValue(const QString& raw);

// The style the texts and tags point to, or nothing while there is too little
// to go on: seven words or fewer and no tags, or no style scoring 3. Keywords
// count once each as plain lower-case substrings; every tag votes 1 for its
// styles. Among styles sharing the top score the earliest in declaration
// order wins. Pure; any thread.
std::optional<TarvelMemoryStyle> inferred(const QStringList& texts, const QList<EntryTag>& tags);

} // namespace TarvelMemoryStyles

} // namespace cindral
