#pragma once

#include "Services/VaultMoveReceipt.h"

#include <QFuture>
#include <QString>
#include <QUuid>

// One move of a vault file in flight, shared by every request that moves the
// same file to the same folder meanwhile.
struct VaultFileMoveFlight {
    QUuid id = QUuid::createUuid();
    QString destinationKey;
    QFuture<VaultFileMoveOutcome> task;
};
