#pragma once

#include <QPointer>

class CaptureStore;

// Runs quick captures against the central store, which it does not keep alive.
class CaptureCoordinator {
public:
    explicit CaptureCoordinator(CaptureStore& store);

    CaptureStore* store() const { return m_store.data(); }

private:
    QPointer<CaptureStore> m_store;
};
