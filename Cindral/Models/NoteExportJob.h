#pragma once

#include <QString>
#include <QUuid>

// The note export that runs; only one runs at a time.
struct NoteExportJob {
    QUuid id = QUuid::createUuid();
    QString title;

    bool operator==(const NoteExportJob&) const = default;
};
