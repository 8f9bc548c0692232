#include "VaultIndex/VaultIndexBulkTransaction.h"

#include "VaultIndex/VaultIndexStore.h"

namespace cindral {

VaultIndexBulkTransaction::VaultIndexBulkTransaction(VaultIndexStore& store)
    : m_store(store), m_active(store.beginBulk())
{
}

VaultIndexBulkTransaction::~VaultIndexBulkTransaction()
{
    if (m_active)
        m_store.rollbackBulk();
}

bool VaultIndexBulkTransaction::commit()
{
    if (!m_active || !m_store.endBulk())
        return false;
    m_active = false;
    return true;
}

bool VaultIndexBulkTransaction::rollback()
{
    if (!m_active)
        return false;
    m_active = false;
    return m_store.rollbackBulk();
}

} // namespace cindral
