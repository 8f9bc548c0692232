#pragma once

#include <QString>
#include <QUrl>

// A note linked from the Ask context and added to a request's grounding.
struct AskTarvelLinkedContextNote {
    QString title;
    QUrl url;

    bool operator==(const AskTarvelLinkedContextNote&) const = default;
};
