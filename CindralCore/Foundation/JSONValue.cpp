#include "Foundation/JSONValue.h"

#include "Platform/UnicodeText.h"

#include <QJsonArray>
#include <QJsonParseError>
#include <QLocale>

#include <charconv>
#include <cmath>

namespace cindral {

namespace {

constexpr double kIntegerWriteLimit = 1e15;
constexpr double kIntValueLimit = 9e18;

bool writesAsInteger(double v)
{
    return std::isfinite(v) && std::trunc(v) == v && std::fabs(v) < kIntegerWriteLimit;
}

// Shortest text that reads back as the same double, never looking like an
// integer (large integral values take exponent notation).
QString floatingPointText(double v)
{
    QString text = QString::number(v, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(u'.') && !text.contains(u'e')) {
        // Qt may still print a large integral value in full; the standard
        // library's shortest scientific form never does.
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific);
        text = QString::fromLatin1(buffer, result.ptr - buffer);
    }
    return text;
}

void appendEscaped(QString& out, const QString& text)
{
    out += u'"';
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        switch (c) {
        case u'"': out += QLatin1String("\\\""); break;
        case u'\\': out += QLatin1String("\\\\"); break;
        case u'\b': out += QLatin1String("\\b"); break;
        case u'\f': out += QLatin1String("\\f"); break;
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        case u'\t': out += QLatin1String("\\t"); break;
        default:
            if (c < 0x20)
                out += QStringLiteral("\\u%1").arg(int(c), 4, 16, QLatin1Char('0'));
            else
                out += ch;
        }
    }
    out += u'"';
}

// Object keys compare under canonical equivalence, as the strings do.
JSONValue::Object nfcKeyed(const JSONValue::Object& members)
{
    JSONValue::Object result;
    for (auto it = members.cbegin(); it != members.cend(); ++it)
        result.insert(UnicodeText::nfc(it.key()), it.value());
    return result;
}

bool membersEqual(const JSONValue::Object& a, const JSONValue::Object& b)
{
    if (a.size() != b.size())
        return false;
    bool keysMatchExactly = true;
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        auto other = b.constFind(it.key());
        if (other == b.cend()) {
            keysMatchExactly = false;
            break;
        }
        if (!(it.value() == other.value()))
            return false;
    }
    if (keysMatchExactly)
        return true;
    const auto na = nfcKeyed(a);
    const auto nb = nfcKeyed(b);
    if (na.size() != nb.size())
        return false;
    for (auto it = na.cbegin(); it != na.cend(); ++it) {
        auto other = nb.constFind(it.key());
        if (other == nb.cend() || !(it.value() == other.value()))
            return false;
    }
    return true;
}

} // namespace

JSONValueError JSONValueError::notValidJSON()
{
    return {Kind::dataCorrupted, QStringLiteral("Value is not valid JSON.")};
}

JSONValueError JSONValueError::invalidNumber()
{
    return {Kind::invalidValue, QStringLiteral("Unable to encode a non-finite number as JSON.")};
}

JSONValue::JSONValue() = default;

JSONValue JSONValue::boolean(bool value)
{
    JSONValue v;
    v.m_kind = Kind::Bool;
    v.m_bool = value;
    return v;
}

JSONValue JSONValue::number(double value)
{
    JSONValue v;
    v.m_kind = Kind::Number;
    v.m_number = value;
    return v;
}

JSONValue JSONValue::string(const QString& value)
{
    JSONValue v;
    v.m_kind = Kind::String;
    v.m_string = value;
    return v;
}

JSONValue JSONValue::array(const Array& elements)
{
    JSONValue v;
    v.m_kind = Kind::Array;
    v.m_array = std::make_shared<const Array>(elements);
    return v;
}

JSONValue JSONValue::object(const Object& members)
{
    JSONValue v;
    v.m_kind = Kind::Object;
    v.m_object = std::make_shared<const Object>(members);
    return v;
}

JSONValue JSONValue::null()
{
    return JSONValue();
}

std::expected<JSONValue, JSONValueError> JSONValue::fromJSON(const QByteArray& utf8)
{
    // The platform reader only takes arrays and objects at the top level, so a
    // bare element is read as the single element of an array.
    QByteArray wrapped;
    wrapped.reserve(utf8.size() + 2);
    wrapped.append('[').append(utf8).append(']');
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(wrapped, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::unexpected(JSONValueError::notValidJSON());
    const QJsonArray elements = document.array();
    if (elements.size() != 1)
        return std::unexpected(JSONValueError::notValidJSON());
    auto value = fromJsonValue(elements.at(0));
    if (!value)
        return std::unexpected(JSONValueError::notValidJSON());
    return *value;
}

std::expected<JSONValue, JSONValueError> JSONValue::fromJSON(const QString& text)
{
    return fromJSON(text.toUtf8());
}

std::optional<JSONValue> JSONValue::fromJsonValue(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return null();
    case QJsonValue::Bool:
        return boolean(value.toBool());
    case QJsonValue::Double:
        return number(value.toDouble());
    case QJsonValue::String:
        return string(value.toString());
    case QJsonValue::Array: {
        Array elements;
        const QJsonArray source = value.toArray();
        elements.reserve(source.size());
        for (const QJsonValue& element : source) {
            if (auto converted = fromJsonValue(element))
                elements.append(*converted);
        }
        return array(elements);
    }
    case QJsonValue::Object: {
        Object members;
        const QJsonObject source = value.toObject();
        for (auto it = source.begin(); it != source.end(); ++it) {
            if (auto converted = fromJsonValue(it.value()))
                members.insert(it.key(), *converted);
        }
        return object(members);
    }
    case QJsonValue::Undefined:
        break;
    }
    return std::nullopt;
}

std::optional<JSONValue> JSONValue::fromVariant(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Nullptr:
        return null();
    case QMetaType::Bool:
        return boolean(value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double:
        return number(value.toDouble());
    case QMetaType::QString:
        return string(value.toString());
    case QMetaType::QStringList: {
        Array elements;
        for (const QString& s : value.toStringList())
            elements.append(string(s));
        return array(elements);
    }
    case QMetaType::QVariantList: {
        Array elements;
        for (const QVariant& element : value.toList()) {
            if (auto converted = fromVariant(element))
                elements.append(*converted);
        }
        return array(elements);
    }
    case QMetaType::QVariantMap: {
        Object members;
        const QVariantMap source = value.toMap();
        for (auto it = source.cbegin(); it != source.cend(); ++it) {
            if (auto converted = fromVariant(it.value()))
                members.insert(it.key(), *converted);
        }
        return object(members);
    }
    case QMetaType::QVariantHash: {
        Object members;
        const QVariantHash source = value.toHash();
        for (auto it = source.cbegin(); it != source.cend(); ++it) {
            if (auto converted = fromVariant(it.value()))
                members.insert(it.key(), *converted);
        }
        return object(members);
    }
    case QMetaType::QJsonValue:
        return fromJsonValue(value.toJsonValue());
    case QMetaType::QJsonArray:
        return fromJsonValue(value.toJsonArray());
    case QMetaType::QJsonObject:
        return fromJsonValue(value.toJsonObject());
    default:
        break;
    }
    return std::nullopt;
}

QJsonValue JSONValue::toJsonValue() const
{
    switch (m_kind) {
    case Kind::Bool:
        return QJsonValue(m_bool);
    case Kind::Number:
        if (writesAsInteger(m_number))
            return QJsonValue(qint64(m_number));
        return QJsonValue(m_number);
    case Kind::String:
        return QJsonValue(m_string);
    case Kind::Array: {
        QJsonArray result;
        for (const JSONValue& element : *m_array)
            result.append(element.toJsonValue());
        return result;
    }
    case Kind::Object: {
        QJsonObject result;
        for (auto it = m_object->cbegin(); it != m_object->cend(); ++it)
            result.insert(it.key(), it.value().toJsonValue());
        return result;
    }
    case Kind::Null:
        break;
    }
    return QJsonValue(QJsonValue::Null);
}

QVariant JSONValue::toVariant() const
{
    switch (m_kind) {
    case Kind::Bool:
        return QVariant(m_bool);
    case Kind::Number:
        if (writesAsInteger(m_number))
            return QVariant(qlonglong(m_number));
        return QVariant(m_number);
    case Kind::String:
        return QVariant(m_string);
    case Kind::Array: {
        QVariantList result;
        result.reserve(m_array->size());
        for (const JSONValue& element : *m_array)
            result.append(element.toVariant());
        return result;
    }
    case Kind::Object: {
        QVariantMap result;
        for (auto it = m_object->cbegin(); it != m_object->cend(); ++it)
            result.insert(it.key(), it.value().toVariant());
        return result;
    }
    case Kind::Null:
        break;
    }
    return QVariant::fromValue(nullptr);
}

std::expected<void, JSONValueError> JSONValue::writeJSON(QString& out) const
{
    switch (m_kind) {
    case Kind::Bool:
        out += m_bool ? QLatin1String("true") : QLatin1String("false");
        break;
    case Kind::Number:
        if (!std::isfinite(m_number))
            return std::unexpected(JSONValueError::invalidNumber());
        if (writesAsInteger(m_number))
            out += QString::number(qint64(m_number));
        else
            out += floatingPointText(m_number);
        break;
    case Kind::String:
        appendEscaped(out, m_string);
        break;
    case Kind::Array: {
        out += u'[';
        bool first = true;
        for (const JSONValue& element : *m_array) {
            if (!first)
                out += u',';
            first = false;
            if (auto written = element.writeJSON(out); !written)
                return written;
        }
        out += u']';
        break;
    }
    case Kind::Object: {
        // The map keeps its keys in ascending UTF-16 order, which makes the
        // text of equal trees identical.
        out += u'{';
        bool first = true;
        for (auto it = m_object->cbegin(); it != m_object->cend(); ++it) {
            if (!first)
                out += u',';
            first = false;
            appendEscaped(out, it.key());
            out += u':';
            if (auto written = it.value().writeJSON(out); !written)
                return written;
        }
        out += u'}';
        break;
    }
    case Kind::Null:
        out += QLatin1String("null");
        break;
    }
    return {};
}

std::expected<QString, JSONValueError> JSONValue::compactJSONString() const
{
    QString out;
    if (auto written = writeJSON(out); !written)
        return std::unexpected(written.error());
    return out;
}

std::optional<JSONValue::Object> JSONValue::objectValue() const
{
    if (m_kind != Kind::Object)
        return std::nullopt;
    return *m_object;
}

std::optional<JSONValue::Array> JSONValue::arrayValue() const
{
    if (m_kind != Kind::Array)
        return std::nullopt;
    return *m_array;
}

std::optional<QString> JSONValue::stringValue() const
{
    if (m_kind != Kind::String)
        return std::nullopt;
    return m_string;
}

std::optional<double> JSONValue::doubleValue() const
{
    if (m_kind != Kind::Number)
        return std::nullopt;
    return m_number;
}

std::optional<qint64> JSONValue::intValue() const
{
    if (m_kind != Kind::Number || !std::isfinite(m_number) || std::trunc(m_number) != m_number
        || std::fabs(m_number) >= kIntValueLimit)
        return std::nullopt;
    return qint64(m_number);
}

std::optional<bool> JSONValue::boolValue() const
{
    if (m_kind != Kind::Bool)
        return std::nullopt;
    return m_bool;
}

std::optional<JSONValue> JSONValue::operator[](const QString& key) const
{
    if (m_kind != Kind::Object)
        return std::nullopt;
    auto it = m_object->constFind(key);
    if (it == m_object->cend())
        return std::nullopt;
    return it.value();
}

std::optional<JSONValue> JSONValue::operator[](qsizetype index) const
{
    if (m_kind != Kind::Array || index < 0 || index >= m_array->size())
        return std::nullopt;
    return m_array->at(index);
}

bool JSONValue::operator==(const JSONValue& other) const
{
    if (m_kind != other.m_kind)
        return false;
    switch (m_kind) {
    case Kind::Bool:
        return m_bool == other.m_bool;
    case Kind::Number:
        return m_number == other.m_number;
    case Kind::String:
        return m_string == other.m_string || UnicodeText::canonicallyEqual(m_string, other.m_string);
    case Kind::Array:
        return *m_array == *other.m_array;
    case Kind::Object:
        return membersEqual(*m_object, *other.m_object);
    case Kind::Null:
        return true;
    }
    return false;
}

} // namespace cindral
