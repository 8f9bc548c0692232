#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace cindral {

// Preparing a file move: every text held for the file is rewritten for its
// new place before anything moves.
namespace FileMovePreparation {

struct Request {
    QString source;
    QString destination;
    QString vault; // the vault folder
    QStringList texts;
    bool operator==(const Request&) const = default;
};

struct Relocation {
    QString source;
    QString destination;
    // Each held text, rewritten for the destination.
    QHash<QString, QString> results;
    bool operator==(const Relocation&) const = default;
};

struct Prepared {
    Relocation relocation;
    bool operator==(const Prepared&) const = default;
};

enum class Failure { cancelled, unavailable };

inline QString message(Failure failure)
{
    switch (failure) {
    case Failure::cancelled: return QStringLiteral("The move was cancelled.");
    case Failure::unavailable: return QStringLiteral("Moving this file could not be prepared.");
    }
    return {};
}

} // namespace FileMovePreparation

} // namespace cindral
