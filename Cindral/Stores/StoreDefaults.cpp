#include "Stores/StoreDefaults.h"

#include <QMetaType>

namespace StoreDefaults {

namespace {

bool isNumberType(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

} // namespace

std::optional<bool> booleanValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        if (text == QLatin1StringView("true"))
            return true;
        if (text == QLatin1StringView("false"))
            return false;
    }
    return std::nullopt;
}

bool lenientBoolean(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (isNumberType(value.typeId()))
        return value.toDouble() != 0;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed().toLower();
        if (text == QLatin1StringView("true") || text == QLatin1StringView("yes"))
            return true;
        bool ok = false;
        const double number = text.toDouble(&ok);
        return ok && number != 0;
    }
    return false;
}

std::optional<double> numberValue(const QVariant& value)
{
    if (isNumberType(value.typeId()))
        return value.toDouble();
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const double number = value.toString().toDouble(&ok);
        if (ok)
            return number;
    }
    return std::nullopt;
}

std::optional<QString> stringValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    return std::nullopt;
}

std::optional<QStringList> stringListValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList();
    if (value.typeId() == QMetaType::QString)
        return QStringList{value.toString()};
    if (value.typeId() == QMetaType::QVariantList) {
        QStringList list;
        for (const QVariant& element : value.toList()) {
            if (element.typeId() != QMetaType::QString)
                return std::nullopt;
            list.append(element.toString());
        }
        return list;
    }
    return std::nullopt;
}

std::optional<QJsonDocument> jsonValue(const QVariant& value)
{
    if (value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(value.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    return document;
}

bool readBool(const QSettings& defaults, QAnyStringView key)
{
    return lenientBoolean(defaults.value(key));
}

std::optional<bool> readOptionalBool(const QSettings& defaults, QAnyStringView key)
{
    return booleanValue(defaults.value(key));
}

std::optional<double> readOptionalDouble(const QSettings& defaults, QAnyStringView key)
{
    return numberValue(defaults.value(key));
}

double readDouble(const QSettings& defaults, QAnyStringView key)
{
    const QVariant value = defaults.value(key);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    return numberValue(value).value_or(0);
}

std::optional<QString> readString(const QSettings& defaults, QAnyStringView key)
{
    return stringValue(defaults.value(key));
}

QStringList readStrings(const QSettings& defaults, QAnyStringView key)
{
    return stringListValue(defaults.value(key)).value_or(QStringList{});
}

std::optional<QStringList> readStrictStrings(const QSettings& defaults, QAnyStringView key)
{
    return stringListValue(defaults.value(key));
}

std::optional<QJsonDocument> readJson(const QSettings& defaults, QAnyStringView key)
{
    return jsonValue(defaults.value(key));
}

std::optional<QString> readChoice(const QSettings& defaults, QAnyStringView key, const QStringList& choices)
{
    const std::optional<QString> text = readString(defaults, key);
    if (text && choices.contains(*text))
        return text;
    return std::nullopt;
}

QString readTwoWay(const QSettings& defaults, QAnyStringView key, const QString& first, const QString& second)
{
    return readString(defaults, key) == second ? second : first;
}

void writeBool(QSettings& defaults, QAnyStringView key, bool value)
{
    defaults.setValue(key, value);
}

void writeDouble(QSettings& defaults, QAnyStringView key, double value)
{
    defaults.setValue(key, value);
}

void writeString(QSettings& defaults, QAnyStringView key, const QString& value)
{
    defaults.setValue(key, value);
}

void writeStrings(QSettings& defaults, QAnyStringView key, const QStringList& value)
{
    defaults.setValue(key, value);
}

void writeJson(QSettings& defaults, QAnyStringView key, const QJsonDocument& document)
{
    defaults.setValue(key, document.toJson(QJsonDocument::Compact));
}

} // namespace StoreDefaults
