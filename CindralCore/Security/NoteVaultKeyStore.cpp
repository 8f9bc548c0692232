#include "Security/NoteVaultKeyStore.h"

namespace cindral {

NoteVaultKeyStore& NoteVaultKeyStore::shared()
{
    static NoteVaultKeyStore store;
    return store;
}

} // namespace cindral
