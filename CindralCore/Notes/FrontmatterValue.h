#pragma once

#include <QString>
#include <QStringList>

namespace cindral {

// The typed value of one frontmatter property. Text and date carry strings;
// a date is only the "YYYY-MM-DD" prefix as written, never a parsed calendar
// date. List items are always plain strings.
class FrontmatterValue {
public:
    enum class Kind { Text, Number, Bool, Date, List };
    // What editors pick a control by; a text that looks like a date is Date.
    using DisplayKind = Kind;

    FrontmatterValue() = default;

    static FrontmatterValue fromText(const QString& text);
    static FrontmatterValue fromNumber(double number);
    static FrontmatterValue fromBool(bool value);
    static FrontmatterValue fromDate(const QString& date);
    static FrontmatterValue fromList(const QStringList& items);

    Kind type() const { return m_kind; }
    bool isText() const { return m_kind == Kind::Text; }
    bool isNumber() const { return m_kind == Kind::Number; }
    bool isBool() const { return m_kind == Kind::Bool; }
    bool isDate() const { return m_kind == Kind::Date; }
    bool isList() const { return m_kind == Kind::List; }

    // Payloads; each is empty, 0 or false when the value is of another case.
    const QString& text() const { return m_string; } // text and date
    double number() const { return m_number; }
    bool boolean() const { return m_bool; }
    const QStringList& list() const { return m_list; }

    // "text", "number", "bool", "date" or "list".
    QString kind() const;
    static QString kindName(Kind kind);
    // The value as one line of text.
    QString displayString() const;
    DisplayKind displayKind() const;

    // Same case and equal payloads; a NaN number equals nothing.
    bool operator==(const FrontmatterValue& other) const;

private:
    Kind m_kind = Kind::Text;
    QString m_string;
    double m_number = 0;
    bool m_bool = false;
    QStringList m_list;
};

} // namespace cindral
