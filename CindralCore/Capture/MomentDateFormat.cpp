#include "Capture/MomentDateFormat.h"

#include "Platform/UnicodeText.h"

#include <QStringList>

#include <optional>

namespace cindral::MomentDateFormat {

Token Token::literal(const QString& text)
{
    Token t;
    t.kind = Kind::Literal;
    t.string = text;
    return t;
}

Token Token::number(Numeric field, int padding, bool ordinal)
{
    Token t;
    t.kind = Kind::Numeric;
    t.numeric = field;
    t.padding = padding;
    t.ordinal = ordinal;
    return t;
}

Token Token::name(TextField field)
{
    Token t;
    t.kind = Kind::Text;
    t.text = field;
    return t;
}

Token Token::unsupported(const QString& patternText)
{
    Token t;
    t.kind = Kind::Unsupported;
    t.string = patternText;
    return t;
}

bool Token::operator==(const Token& other) const
{
    if (kind != other.kind)
        return false;
    switch (kind) {
    case Kind::Literal:
    case Kind::Unsupported:
        return string == other.string;
    case Kind::Numeric:
        return numeric == other.numeric && padding == other.padding && ordinal == other.ordinal;
    case Kind::Text:
        return text == other.text;
    }
    return false;
}

namespace {

struct Found {
    Token token;
    qsizetype length;
};

// The pattern as user-perceived characters.
QStringList characters(const QString& pattern)
{
    QStringList chars;
    const QList<qsizetype> bounds = UnicodeText::graphemeBoundaries(pattern);
    for (qsizetype i = 0; i + 1 < bounds.size(); ++i)
        chars.append(pattern.mid(bounds[i], bounds[i + 1] - bounds[i]));
    return chars;
}

class Scanner {
public:
    explicit Scanner(const QStringList& chars) : m_chars(chars) {}

    QString at(qsizetype i) const { return i >= 0 && i < m_chars.size() ? m_chars[i] : QString(); }
    bool is(qsizetype i, QLatin1Char c) const { return at(i) == QString(c); }

    qsizetype run(qsizetype i, qsizetype limit) const
    {
        qsizetype n = 0;
        while (n < limit && i + n < m_chars.size() && m_chars[i + n] == m_chars[i])
            ++n;
        return n;
    }

    QString runText(qsizetype i, qsizetype length) const { return m_chars.mid(i, length).join(QString()); }

    std::optional<Found> tokenAt(qsizetype i) const;

private:
    const QStringList& m_chars;
};

Numeric clockField(QChar c)
{
    switch (c.unicode()) {
    case u'H': return Numeric::Hour24;
    case u'h': return Numeric::Hour12;
    case u'k': return Numeric::Hour1To24;
    case u'm': return Numeric::Minute;
    default: return Numeric::Second;
    }
}

std::optional<Found> Scanner::tokenAt(qsizetype i) const
{
    const QString first = at(i);
    if (first.size() != 1)
        return std::nullopt;
    const QChar c = first.front();
    const bool nextIsO = is(i + 1, QLatin1Char('o'));
    switch (c.unicode()) {
    case u'M': {
        if (nextIsO)
            return Found{Token::number(Numeric::Month, 0, true), 2};
        const qsizetype n = run(i, 4);
        if (n == 1) return Found{Token::number(Numeric::Month, 0), 1};
        if (n == 2) return Found{Token::number(Numeric::Month, 2), 2};
        if (n == 3) return Found{Token::name(TextField::MonthShort), 3};
        return Found{Token::name(TextField::MonthLong), 4};
    }
    case u'D': {
        if (nextIsO)
            return Found{Token::number(Numeric::DayOfMonth, 0, true), 2};
        if (is(i + 1, QLatin1Char('D')) && is(i + 2, QLatin1Char('D')) && is(i + 3, QLatin1Char('o')))
            return Found{Token::number(Numeric::DayOfYear, 0, true), 4};
        const qsizetype n = run(i, 4);
        if (n == 1) return Found{Token::number(Numeric::DayOfMonth, 0), 1};
        if (n == 2) return Found{Token::number(Numeric::DayOfMonth, 2), 2};
        if (n == 3) return Found{Token::number(Numeric::DayOfYear, 0), 3};
        return Found{Token::number(Numeric::DayOfYear, 3), 4};
    }
    case u'd': {
        const qsizetype n = run(i, 4);
        if (n == 2) return Found{Token::name(TextField::WeekdayMin), 2};
        if (n == 3) return Found{Token::name(TextField::WeekdayShort), 3};
        if (n == 4) return Found{Token::name(TextField::WeekdayLong), 4};
        if (nextIsO) return Found{Token::number(Numeric::Weekday, 0, true), 2};
        return Found{Token::number(Numeric::Weekday, 0), 1};
    }
    case u'w':
    case u'W': {
        const Numeric field = c == u'w' ? Numeric::LocaleWeek : Numeric::IsoWeek;
        if (nextIsO) return Found{Token::number(field, 0, true), 2};
        if (is(i + 1, QLatin1Char(char(c.unicode())))) return Found{Token::number(field, 2), 2};
        return Found{Token::number(field, 0), 1};
    }
    case u'Q':
        if (nextIsO) return Found{Token::number(Numeric::Quarter, 0, true), 2};
        return Found{Token::number(Numeric::Quarter, 0), 1};
    case u'Y': {
        const qsizetype n = run(i, 6);
        if (n == 1) return Found{Token::number(Numeric::Year, 4), 1};
        if (n == 2 || n == 3) return Found{Token::number(Numeric::YearTwoDigit, 2), 2};
        if (n == 4) return Found{Token::number(Numeric::Year, 4), 4};
        if (n == 5) return Found{Token::number(Numeric::Year, 5), 5};
        return Found{Token::unsupported(QStringLiteral("YYYYYY")), 6};
    }
    case u'g':
    case u'G': {
        const bool iso = c == u'G';
        const qsizetype n = run(i, 5);
        if (n == 1) return std::nullopt;
        if (n == 2 || n == 3)
            return Found{Token::number(iso ? Numeric::IsoWeekYearTwoDigit : Numeric::LocaleWeekYearTwoDigit, 2), 2};
        return Found{Token::number(iso ? Numeric::IsoWeekYear : Numeric::LocaleWeekYear, int(n)), n};
    }
    case u'e': return Found{Token::number(Numeric::LocaleWeekday, 0), 1};
    case u'E': return Found{Token::number(Numeric::IsoWeekday, 0), 1};
    case u'a': return Found{Token::name(TextField::MeridiemLower), 1};
    case u'A': return Found{Token::name(TextField::MeridiemUpper), 1};
    case u'H':
    case u'h':
    case u'k':
    case u'm':
    case u's': {
        const qsizetype n = run(i, 2);
        return Found{Token::number(clockField(c), n == 2 ? 2 : 0), n};
    }
    case u'N': {
        const qsizetype n = run(i, 5);
        return Found{Token::unsupported(runText(i, n)), n};
    }
    case u'y': {
        const qsizetype n = run(i, 4);
        if (n >= 2) return Found{Token::unsupported(runText(i, n)), n};
        if (nextIsO) return Found{Token::unsupported(QStringLiteral("yo")), 2};
        return Found{Token::unsupported(QStringLiteral("y")), 1};
    }
    case u'S': {
        const qsizetype n = run(i, 9);
        return Found{Token::unsupported(runText(i, n)), n};
    }
    case u'x':
    case u'X':
        return Found{Token::unsupported(first), 1};
    case u'z':
    case u'Z': {
        const qsizetype n = run(i, 2);
        return Found{Token::unsupported(runText(i, n)), n};
    }
    case u'L': {
        if (is(i + 1, QLatin1Char('T'))) {
            if (is(i + 2, QLatin1Char('S')))
                return Found{Token::unsupported(QStringLiteral("LTS")), 3};
            return Found{Token::unsupported(QStringLiteral("LT")), 2};
        }
        const qsizetype n = run(i, 4);
        return Found{Token::unsupported(runText(i, n)), n};
    }
    case u'l': {
        const qsizetype n = run(i, 4);
        return Found{Token::unsupported(runText(i, n)), n};
    }
    default:
        return std::nullopt;
    }
}

QString repeated(QChar c, int count)
{
    return QString(count, c);
}

QString icuPiece(const Token& token)
{
    const bool padded = token.padding > 0;
    switch (token.numeric) {
    case Numeric::Year:
        return token.padding < 5 ? QStringLiteral("yyyy") : repeated(u'y', token.padding);
    case Numeric::YearTwoDigit: return QStringLiteral("yy");
    case Numeric::Month: return padded ? QStringLiteral("MM") : QStringLiteral("M");
    case Numeric::DayOfMonth: return padded ? QStringLiteral("dd") : QStringLiteral("d");
    case Numeric::DayOfYear: return padded ? QStringLiteral("DDD") : QStringLiteral("D");
    case Numeric::Hour24: return padded ? QStringLiteral("HH") : QStringLiteral("H");
    case Numeric::Hour12: return padded ? QStringLiteral("hh") : QStringLiteral("h");
    case Numeric::Hour1To24: return padded ? QStringLiteral("kk") : QStringLiteral("k");
    case Numeric::Minute: return padded ? QStringLiteral("mm") : QStringLiteral("m");
    case Numeric::Second: return padded ? QStringLiteral("ss") : QStringLiteral("s");
    case Numeric::Quarter: return QStringLiteral("Q");
    case Numeric::LocaleWeek:
    case Numeric::IsoWeek:
        return padded ? QStringLiteral("ww") : QStringLiteral("w");
    case Numeric::LocaleWeekYear:
    case Numeric::IsoWeekYear:
        return token.padding < 5 ? QStringLiteral("YYYY") : repeated(u'Y', token.padding);
    case Numeric::LocaleWeekYearTwoDigit:
    case Numeric::IsoWeekYearTwoDigit:
        return QStringLiteral("YY");
    case Numeric::Weekday:
    case Numeric::LocaleWeekday:
    case Numeric::IsoWeekday:
        return QStringLiteral("e");
    }
    return QString();
}

QString icuName(TextField field)
{
    switch (field) {
    case TextField::MonthShort: return QStringLiteral("MMM");
    case TextField::MonthLong: return QStringLiteral("MMMM");
    case TextField::WeekdayMin: return QStringLiteral("EEEEEE");
    case TextField::WeekdayShort: return QStringLiteral("EEE");
    case TextField::WeekdayLong: return QStringLiteral("EEEE");
    case TextField::MeridiemUpper:
    case TextField::MeridiemLower:
        return QStringLiteral("a");
    }
    return QString();
}

// ASCII letters go inside single quotes (a run shares one pair), other ASCII
// stands outside, and an apostrophe is doubled.
QString quotedLiteral(const QString& literal)
{
    QString out;
    bool inside = false;
    for (const QString& ch : characters(literal)) {
        if (ch == QLatin1String("'")) {
            out += QLatin1String("''");
            continue;
        }
        bool ascii = true;
        for (QChar u : ch)
            ascii = ascii && u.unicode() < 0x80;
        if (ascii) {
            const bool letter = ch.size() == 1
                && ((ch.front() >= u'a' && ch.front() <= u'z') || (ch.front() >= u'A' && ch.front() <= u'Z'));
            if (letter != inside) {
                out += u'\'';
                inside = letter;
            }
        } else if (inside) {
            out += u'\'';
            inside = false;
        }
        out += ch;
    }
    if (inside)
        out += u'\'';
    return out;
}

} // namespace

QList<Token> tokens(const QString& pattern)
{
    const QStringList chars = characters(pattern);
    const Scanner scanner(chars);
    QList<Token> result;
    QString buffer;
    auto emitToken = [&](const Token& token) {
        if (!buffer.isEmpty()) {
            result.append(Token::literal(buffer));
            buffer.clear();
        }
        result.append(token);
    };
    qsizetype i = 0;
    while (i < chars.size()) {
        const QString& ch = chars[i];
        if (ch == QLatin1String("[")) {
            qsizetype close = -1;
            for (qsizetype j = i + 1; j < chars.size() && chars[j] != QLatin1String("["); ++j) {
                if (chars[j] == QLatin1String("]"))
                    close = j;
            }
            if (close >= 0) {
                buffer += chars.mid(i + 1, close - i - 1).join(QString());
                i = close + 1;
            } else {
                buffer += ch;
                ++i;
            }
            continue;
        }
        if (ch == QLatin1String("\\")) {
            if (i + 1 >= chars.size())
                break;
            const std::optional<Found> escaped = scanner.tokenAt(i + 1);
            const qsizetype length = escaped ? escaped->length : 1;
            buffer += chars.mid(i + 1, length).join(QString());
            i += 1 + length;
            continue;
        }
        if (const std::optional<Found> found = scanner.tokenAt(i)) {
            emitToken(found->token);
            i += found->length;
        } else {
            buffer += ch;
            ++i;
        }
    }
    if (!buffer.isEmpty())
        result.append(Token::literal(buffer));
    return result;
}

bool isSupported(const QString& pattern)
{
    for (const Token& token : tokens(pattern)) {
        if (token.kind == Token::Kind::Unsupported)
            return false;
    }
    return true;
}

QString icuPattern(const QString& fromMoment)
{
    QString out;
    for (const Token& token : tokens(fromMoment)) {
        switch (token.kind) {
        case Token::Kind::Literal: out += quotedLiteral(token.string); break;
        case Token::Kind::Unsupported: out += token.string; break;
        case Token::Kind::Numeric: out += icuPiece(token); break;
        case Token::Kind::Text: out += icuName(token.text); break;
        }
    }
    return out;
}

} // namespace cindral::MomentDateFormat
