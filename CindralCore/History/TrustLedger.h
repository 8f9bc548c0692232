#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

#include <expected>
#include <optional>
#include <variant>

namespace cindral {

// The local record of what the system did on the user's behalf: answers
// given, text sent off the machine and decisions taken on notes. One entry
// is one compact JSON line of a month file (see TrustLedgerStore).
namespace TrustLedger {

inline constexpr int schemaVersion = 1;

// SHA-256 of the text's UTF-8 bytes as 64 lower-case hexadecimal digits: the
// system-wide text fingerprint.
QString sha256Hex(const QString& text);

struct AnswerReceipt {
    struct SourceRef {
        QString relativePath;
        QString title;
        QString contentSHA256;
        qint64 characterCount = 0;
        bool operator==(const SourceRef&) const = default;
    };
    struct ComputationRef {
        QString label;
        QString value;
        QString formula;
        bool operator==(const ComputationRef&) const = default;
    };

    QUuid id;
    QDateTime createdAt;
    QString question;
    QString scope;
    QString engine;
    std::optional<QString> modelUsed;
    QString answerSHA256;
    qint64 answerCharacterCount = 0;
    QList<SourceRef> sources;
    QList<ComputationRef> computations;
    bool operator==(const AnswerReceipt&) const = default;
};

struct EgressRecord {
    QUuid id;
    QDateTime timestamp;
    QString provider;
    std::optional<QString> model;
    QString feature;
    qint64 characterCount = 0;
    QString approval;
    bool operator==(const EgressRecord&) const = default;
};

struct DecisionRecord {
    QUuid id;
    QDateTime timestamp;
    QString kind;
    QString decision;
    QString title;
    std::optional<QString> engine;
    QStringList notePaths;
    std::optional<QString> detail;
    bool operator==(const DecisionRecord&) const = default;
};

// One of the three records.
struct Entry {
    std::variant<AnswerReceipt, EgressRecord, DecisionRecord> record;

    static Entry answer(AnswerReceipt receipt) { return {std::move(receipt)}; }
    static Entry egress(EgressRecord record) { return {std::move(record)}; }
    static Entry decision(DecisionRecord record) { return {std::move(record)}; }

    // "answer", "egress" or "decision".
    QString kind() const;
    // The date the entry is filed by.
    QDateTime timestamp() const;

    QJsonObject toJson() const;
    // The entry as one compact line, keys sorted, without the line feed.
    QByteArray toJsonLine() const;
    // Fails with a description of what was wrong.
    static std::expected<Entry, QString> fromJson(const QJsonObject& object);
    static std::expected<Entry, QString> fromJsonLine(const QByteArray& line);

    bool operator==(const Entry&) const = default;
};

// Number of user-perceived characters, the unit of every character count.
qint64 characterCount(const QString& text);

// The detail text of an applied change plan.
QString editPlanDetail(int approvedHunks, int writtenFiles, int skippedFiles);

} // namespace TrustLedger

} // namespace cindral
