#pragma once

#include "Vault/VaultFolderAdoptionGuard.h"

#include <QString>

namespace cindral {

namespace VaultFolderAdoptionGuard {

// The texts of the confirmation shown before a doubtful folder becomes a vault.
struct Copy {
    QString title;
    QString message;
    QString detail;
    bool operator==(const Copy&) const = default;
};

Copy copy(const Assessment& assessment);
// One sentence about the files counted, ending with ".".
QString countsSentence(const PreScan& scan);

} // namespace VaultFolderAdoptionGuard

} // namespace cindral
