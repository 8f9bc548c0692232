#include "VaultIndex/VaultIndexPropertyText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <cmath>

namespace cindral::VaultIndexPropertyText {

QString numberText(double value)
{
    if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 1e15)
        return QString::number(static_cast<long long>(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString encodeList(const QStringList& items)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(items)).toJson(QJsonDocument::Compact));
}

QStringList decodeList(const QString& text)
{
    if (text.startsWith(QLatin1Char('['))) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
        if (error.error == QJsonParseError::NoError && document.isArray()) {
            QStringList items;
            bool allStrings = true;
            for (const QJsonValue& value : document.array()) {
                if (!value.isString()) {
                    allStrings = false;
                    break;
                }
                items.append(value.toString());
            }
            if (allStrings)
                return items;
        }
    }
    QStringList items = text.split(QStringLiteral(", "));
    items.removeAll(QString());
    return items;
}

Stored encode(const QString& key, const FrontmatterValue& value)
{
    switch (value.type()) {
    case FrontmatterValue::Kind::Number: return {key, numberText(value.number()), QStringLiteral("number")};
    case FrontmatterValue::Kind::Bool:
        return {key, value.boolean() ? QStringLiteral("true") : QStringLiteral("false"), QStringLiteral("bool")};
    case FrontmatterValue::Kind::Date: return {key, value.text(), QStringLiteral("date")};
    case FrontmatterValue::Kind::List: return {key, encodeList(value.list()), QStringLiteral("list")};
    case FrontmatterValue::Kind::Text: break;
    }
    return {key, value.text(), QStringLiteral("text")};
}

FrontmatterValue decode(const QString& value, const QString& kind)
{
    if (kind == QLatin1String("number")) {
        bool ok = false;
        // C-locale parse of the whole text; blanks around it make it text.
        const double number = value.trimmed() == value ? QLocale::c().toDouble(value, &ok) : 0;
        return ok ? FrontmatterValue::fromNumber(number) : FrontmatterValue::fromText(value);
    }
    if (kind == QLatin1String("bool"))
        return FrontmatterValue::fromBool(value == QLatin1String("true"));
    if (kind == QLatin1String("date"))
        return FrontmatterValue::fromDate(value);
    if (kind == QLatin1String("list"))
        return FrontmatterValue::fromList(decodeList(value));
    return FrontmatterValue::fromText(value);
}

} // namespace cindral::VaultIndexPropertyText
