#pragma once

#include <QString>
#include <QStringList>

#include <optional>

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

    // One option per known retailer, in line order, from the trimmed
    // non-empty lines of an answer; a retailer named again gives no second one.
    static QList<AskTarvelShoppingOption> options(const QStringList& lines);

    // A line without its list marker, heading marks, emphasis characters
    // and link targets (the link text stays), spaces collapsed, trimmed of
    // white space and "|".
    static QString plainAnswerLine(const QString& line);
    // The known retailer a line names, as the list spells it: the line is
    // the name, or contains it and is at most 18 characters longer (".com"
    // aside); nothing otherwise.
    static std::optional<QString> retailerName(const QString& line);
    // At most `limit` characters: a longer text loses its last, possibly cut
    // word and ends in "...".
    static QString truncatedAtWord(const QString& text, qsizetype limit);
};

} // namespace cindral
