#pragma once

#include <QString>

namespace cindral {

// One buying option gathered from the lines of a web-grounded answer: the
// retailer as the known-retailer list spells it, the item offered there and
// a detail line (both shortened, or empty), and the first web domain named,
// without "www." (or empty).
struct AskTarvelShoppingOption {
    QString retailer;
    QString item;
    QString detail;
    QString domain;
};

} // namespace cindral
