#pragma once

namespace cindral {

class VaultIndexStore;

// One bulk transaction on a store: begun on construction, rolled back on
// destruction unless commit() succeeded, so an early return or a failed
// write never leaves the connection inside an open transaction.
class VaultIndexBulkTransaction {
public:
    explicit VaultIndexBulkTransaction(VaultIndexStore& store);
    ~VaultIndexBulkTransaction();
    VaultIndexBulkTransaction(const VaultIndexBulkTransaction&) = delete;
    VaultIndexBulkTransaction& operator=(const VaultIndexBulkTransaction&) = delete;

    // False when the store refused to begin (another transaction is open).
    bool isActive() const { return m_active; }
    // True when the commit succeeded; after a failed commit the destructor rolls back.
    bool commit();
    bool rollback();

private:
    VaultIndexStore& m_store;
    bool m_active = false;
};

} // namespace cindral
