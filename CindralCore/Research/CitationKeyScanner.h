#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace cindral {

// Finds the Pandoc-style citation keys ("@key", "[-@key]") a note uses.
namespace CitationKeyScanner {

// Notes longer than this many UTF-8 bytes are scanned off the main thread.
inline constexpr qsizetype mainThreadByteLimit = 256'000;

// The keys cited in the text, one per occurrence in text order (repeats
// kept), without the "@" or a suppress-author "-". A key ends before trailing
// ":", ".", "-" or "/" (sentence punctuation) unless the key with them is a
// known key. An "@" right after a word character, "." or "-" is no citation,
// so e-mail addresses give nothing. Pure and linear; any thread.
QStringList scanCitationKeys(const QString& text, const QSet<QString>& knownKeys);

// The text's length in UTF-8 bytes, counted without encoding it.
qsizetype utf8ByteCount(const QString& text);

// True when the text is too long to scan on the main thread.
bool scansInBackground(const QString& text);

} // namespace CitationKeyScanner

} // namespace cindral
