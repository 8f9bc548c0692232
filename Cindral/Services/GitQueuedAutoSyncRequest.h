#pragma once

#include "Models/TarvelVault.h"

#include <QDateTime>
#include <QString>

// An automatic sync asked for while another one ran.
struct GitQueuedAutoSyncRequest {
    TarvelVault vault;
    QString reason;
    QDateTime queuedAt;
    bool operator==(const GitQueuedAutoSyncRequest& other) const
    {
        return vault.id == other.vault.id && reason == other.reason && queuedAt == other.queuedAt;
    }
};
