#pragma once

#include <QString>
#include <QStringList>

#include <expected>
#include <functional>

namespace cindral {

// Small Markdown documents, one per construct that rewriting features tend to
// damage, and a check that a transformation leaves each of them as it was
// (line-feed style and trailing blank lines aside).
namespace MarkdownRoundTripCorpus {

struct FidelityError {
    enum class Kind { mismatch };
    Kind kind = Kind::mismatch;
    qsizetype index = 0; // position in documents()
    QString original;
    QString produced;

    QString description() const;
    bool operator==(const FidelityError&) const = default;
};

using Transformation = std::function<QString(const QString&)>;

const QStringList& documents();

// Runs the transformation over every document in order and stops at the
// first one that comes back altered.
std::expected<void, FidelityError> assertIdentity(const Transformation& transform);
std::expected<void, FidelityError> assertNonDestructive(const Transformation& transform);

} // namespace MarkdownRoundTripCorpus

} // namespace cindral
