#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <concepts>
#include <expected>
#include <memory>
#include <optional>

namespace cindral {

struct JSONValueError {
    enum class Kind {
        dataCorrupted, // the input is not one JSON element
        invalidValue,  // a number that JSON cannot hold (NaN, infinities)
    };
    Kind kind = Kind::dataCorrupted;
    QString description;

    QString message() const { return description; }
    bool operator==(const JSONValueError&) const = default;

    static JSONValueError notValidJSON();
    static JSONValueError invalidNumber();
};

// A typed JSON tree that can hold any document without a schema. Values are
// immutable; nested arrays and objects are shared copy-on-write.
class JSONValue {
public:
    enum class Kind { Bool, Number, String, Array, Object, Null };
    using Array = QList<JSONValue>;
    using Object = QMap<QString, JSONValue>;

    // The null value.
    JSONValue();

    static JSONValue boolean(bool value);
    static JSONValue number(double value);
    static JSONValue string(const QString& value);
    static JSONValue array(const Array& elements);
    static JSONValue object(const Object& members);
    static JSONValue null();

    Kind kind() const { return m_kind; }

    // Reads exactly one JSON element (a bare scalar is accepted).
    static std::expected<JSONValue, JSONValueError> fromJSON(const QByteArray& utf8);
    static std::expected<JSONValue, JSONValueError> fromJSON(const QString& text);

    // The JSON tree of any record that writes itself as JSON through toJson().
    template <typename Record>
        requires requires(const Record& r) { QJsonDocument(r.toJson()); }
    static std::expected<JSONValue, JSONValueError> fromEncoding(const Record& record)
    {
        return fromJSON(QJsonDocument(record.toJson()).toJson(QJsonDocument::Compact));
    }

    // Conversions from and to the platform's untyped JSON. Values that are no
    // JSON give absent; members and elements that are no JSON are left out.
    static std::optional<JSONValue> fromJsonValue(const QJsonValue& value);
    static std::optional<JSONValue> fromVariant(const QVariant& value);
    QJsonValue toJsonValue() const;
    QVariant toVariant() const;

    // Appends this value as one compact JSON element; fails on NaN or infinities.
    std::expected<void, JSONValueError> writeJSON(QString& out) const;
    // Compact JSON text with sorted keys and unescaped slashes: equal trees
    // always give identical text.
    std::expected<QString, JSONValueError> compactJSONString() const;

    std::optional<Object> objectValue() const;
    std::optional<Array> arrayValue() const;
    std::optional<QString> stringValue() const;
    std::optional<double> doubleValue() const;
    // The number as a 64-bit integer when it is integral and below 9e18 in magnitude.
    std::optional<qint64> intValue() const;
    std::optional<bool> boolValue() const;
    bool isNull() const { return m_kind == Kind::Null; }

    // Member of an object, or absent (also for every non-object).
    std::optional<JSONValue> operator[](const QString& key) const;
    // Element of an array when 0 <= index < count, or absent.
    std::optional<JSONValue> operator[](qsizetype index) const;

    // Same case and equal payloads; strings (and keys) compare under
    // canonical equivalence, NaN equals nothing.
    bool operator==(const JSONValue& other) const;

private:
    Kind m_kind = Kind::Null;
    bool m_bool = false;
    double m_number = 0;
    QString m_string;
    std::shared_ptr<const Array> m_array;
    std::shared_ptr<const Object> m_object;
};

} // namespace cindral
