#pragma once

#include <QString>

namespace cindral::VaultIndexLocation {

// The folder of the per-vault index databases: "TARVEL_VAULT_INDEX_DIR" when
// set and not empty, otherwise "VaultIndex" in the application's data folder
// (~/.local/share/Tarvel/VaultIndex). Not created here: the store creates it.
QString indexDirectory();

// The database file of a vault inside indexDirectory().
QString databasePath(const QString& vaultRoot);

} // namespace cindral::VaultIndexLocation
