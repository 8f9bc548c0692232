#include "Ask/AskTarvelShoppingOption.h"

#include "Platform/IcuRegex.h"

#include <QSet>

namespace cindral {

namespace {

const QStringList& knownRetailers()
{
    static const QStringList names{
        QStringLiteral("Walmart"), QStringLiteral("Target"),      QStringLiteral("Party City"),
        QStringLiteral("Amazon"),  QStringLiteral("Etsy"),        QStringLiteral("Dollar Tree"),
        QStringLiteral("Michaels"), QStringLiteral("Oriental Trading"), QStringLiteral("Kroger"),
        QStringLiteral("Costco"),
    };
    return names;
}

// Compiled once, on first use from any thread.
struct Patterns {
    std::shared_ptr<const IcuRegex> sectionHeading = compile("(?i)^answer$|^buying options$|^evidence$|^web context$|^next actions$");
    std::shared_ptr<const IcuRegex> bullet = compile("^\\s*[-*]\\s+");
    std::shared_ptr<const IcuRegex> headingMarks = compile("^#{1,6}\\s*");
    std::shared_ptr<const IcuRegex> emphasis = compile("[*_`]");
    std::shared_ptr<const IcuRegex> link = compile("\\[([^\\]]+)\\]\\([^\\)]+\\)");
    std::shared_ptr<const IcuRegex> whitespace = compile("\\s+");
    std::shared_ptr<const IcuRegex> dotCom = compile("(?i)\\.com\\b");
    std::shared_ptr<const IcuRegex> domain = compile("(?i)\\b(?:www\\.)?([a-z0-9-]+\\.)+[a-z]{2,}\\b");
    std::shared_ptr<const IcuRegex> www = compile("(?i)^www\\.");

    static std::shared_ptr<const IcuRegex> compile(const char* pattern)
    {
        auto regex = IcuRegex::compile(QString::fromUtf8(pattern));
        Q_ASSERT(regex);
        return regex;
    }
};

const Patterns& patterns()
{
    static const Patterns compiled;
    return compiled;
}

bool isSectionHeading(const QString& plainLine)
{
    return patterns().sectionHeading->contains(plainLine);
}

QString trimmedOf(QString text, const QString& characters)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && (text[start].isSpace() || characters.contains(text[start])))
        ++start;
    while (end > start && (text[end - 1].isSpace() || characters.contains(text[end - 1])))
        --end;
    return text.mid(start, end - start);
}

} // namespace

QString AskTarvelShoppingOption::plainAnswerLine(const QString& line)
{
    QString plain = patterns().bullet->replaceFirst(line, QString());
    plain = patterns().headingMarks->replaceFirst(plain, QString());
    plain = patterns().emphasis->replaceAll(plain, QString());
    plain = patterns().link->replaceAll(plain, QStringLiteral("$1"));
    plain = patterns().whitespace->replaceAll(plain, QStringLiteral(" "));
    return trimmedOf(plain, QStringLiteral("|"));
}

std::optional<QString> AskTarvelShoppingOption::retailerName(const QString& line)
{
    const QString text = patterns().dotCom->replaceAll(plainAnswerLine(line), QString()).trimmed().toLower();
    for (const QString& name : knownRetailers()) {
        const QString lower = name.toLower();
        if (text == lower || (text.size() <= lower.size() + 18 && text.contains(lower)))
            return name;
    }
    return std::nullopt;
}

QString AskTarvelShoppingOption::truncatedAtWord(const QString& text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    QStringList words = text.left(limit).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!words.isEmpty())
        words.removeLast();
    return words.join(QLatin1Char(' ')).trimmed() + QStringLiteral("...");
}

QList<AskTarvelShoppingOption> AskTarvelShoppingOption::options(const QStringList& lines)
{
    QList<std::optional<QString>> retailers;
    QStringList plain;
    for (const QString& line : lines) {
        retailers.append(retailerName(line));
        plain.append(plainAnswerLine(line));
    }
    // Item and detail lines: not empty, not a retailer's, not a heading.
    const auto isContentLine = [&](qsizetype i) {
        return !plain[i].isEmpty() && !retailers[i] && !isSectionHeading(plain[i]);
    };

    QList<AskTarvelShoppingOption> options;
    QSet<QString> seen;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!retailers[i] || seen.contains(retailers[i]->toLower()))
            continue;
        seen.insert(retailers[i]->toLower());
        AskTarvelShoppingOption option;
        option.retailer = *retailers[i];
        for (qsizetype j = i - 1; j >= 0; --j) {
            if (isContentLine(j) && !plain[j].toLower().contains(QLatin1String("you can purchase"))) {
                option.item = truncatedAtWord(plain[j], 110);
                break;
            }
        }
        for (qsizetype j = i + 1; j < lines.size(); ++j) {
            if (isContentLine(j)) {
                option.detail = truncatedAtWord(plain[j], 150);
                break;
            }
        }
        const QString joined = lines[i] + QLatin1Char(' ') + option.item + QLatin1Char(' ') + option.detail;
        if (const auto match = patterns().domain->firstMatch(joined))
            option.domain = patterns().www->replaceFirst(match->captured(joined), QString());
        options.append(option);
    }
    return options;
}

} // namespace cindral
