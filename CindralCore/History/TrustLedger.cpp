#include "History/TrustLedger.h"

#include "History/HistoryJson.h"
#include "Platform/UnicodeText.h"
#include "Security/Sha256.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace cindral::TrustLedger {

namespace {

using HistoryJson::dateText;

QString uuidText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

// Reading is strict about types: a field of the wrong type fails the entry.
struct Reader {
    const QJsonObject& object;
    QString error;

    bool fail(const QString& key, const QString& what)
    {
        if (error.isEmpty())
            error = QStringLiteral("%1: %2").arg(key, what);
        return false;
    }

    QString string(const QString& key)
    {
        const QJsonValue v = object.value(key);
        if (!v.isString()) {
            fail(key, QStringLiteral("expected a string"));
            return {};
        }
        return v.toString();
    }

    std::optional<QString> optionalString(const QString& key)
    {
        const QJsonValue v = object.value(key);
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        if (!v.isString()) {
            fail(key, QStringLiteral("expected a string"));
            return std::nullopt;
        }
        return v.toString();
    }

    qint64 integer(const QString& key)
    {
        const QJsonValue v = object.value(key);
        if (!v.isDouble()) {
            fail(key, QStringLiteral("expected an integer"));
            return 0;
        }
        const double d = v.toDouble();
        if (d != static_cast<double>(static_cast<qint64>(d))) {
            fail(key, QStringLiteral("expected an integer"));
            return 0;
        }
        return static_cast<qint64>(d);
    }

    QDateTime date(const QString& key)
    {
        const QString text = string(key);
        if (!error.isEmpty())
            return {};
        const auto parsed = HistoryJson::parseDate(text);
        if (!parsed) {
            fail(key, QStringLiteral("expected an ISO 8601 date"));
            return {};
        }
        return *parsed;
    }

    QUuid uuid(const QString& key)
    {
        const QString text = string(key);
        if (!error.isEmpty())
            return {};
        const QUuid id = QUuid::fromString(text);
        if (id.isNull() || text.size() != 36) {
            fail(key, QStringLiteral("expected a UUID"));
            return {};
        }
        return id;
    }

    QJsonArray array(const QString& key)
    {
        const QJsonValue v = object.value(key);
        if (!v.isArray()) {
            fail(key, QStringLiteral("expected an array"));
            return {};
        }
        return v.toArray();
    }

    QJsonObject child(const QString& key)
    {
        const QJsonValue v = object.value(key);
        if (!v.isObject()) {
            fail(key, QStringLiteral("expected an object"));
            return {};
        }
        return v.toObject();
    }
};

void putOptional(QJsonObject& object, const QString& key, const std::optional<QString>& value)
{
    if (value)
        object.insert(key, *value);
}

QJsonObject toJson(const AnswerReceipt& r)
{
    QJsonArray sources;
    for (const auto& s : r.sources) {
        sources.append(QJsonObject{
            {QStringLiteral("characterCount"), s.characterCount},
            {QStringLiteral("contentSHA256"), s.contentSHA256},
            {QStringLiteral("relativePath"), s.relativePath},
            {QStringLiteral("title"), s.title},
        });
    }
    QJsonArray computations;
    for (const auto& c : r.computations) {
        computations.append(QJsonObject{
            {QStringLiteral("formula"), c.formula},
            {QStringLiteral("label"), c.label},
            {QStringLiteral("value"), c.value},
        });
    }
    QJsonObject o{
        {QStringLiteral("answerCharacterCount"), r.answerCharacterCount},
        {QStringLiteral("answerSHA256"), r.answerSHA256},
        {QStringLiteral("computations"), computations},
        {QStringLiteral("createdAt"), dateText(r.createdAt)},
        {QStringLiteral("engine"), r.engine},
        {QStringLiteral("id"), uuidText(r.id)},
        {QStringLiteral("question"), r.question},
        {QStringLiteral("scope"), r.scope},
        {QStringLiteral("sources"), sources},
    };
    putOptional(o, QStringLiteral("modelUsed"), r.modelUsed);
    return o;
}

QJsonObject toJson(const EgressRecord& r)
{
    QJsonObject o{
        {QStringLiteral("approval"), r.approval},
        {QStringLiteral("characterCount"), r.characterCount},
        {QStringLiteral("feature"), r.feature},
        {QStringLiteral("id"), uuidText(r.id)},
        {QStringLiteral("provider"), r.provider},
        {QStringLiteral("timestamp"), dateText(r.timestamp)},
    };
    putOptional(o, QStringLiteral("model"), r.model);
    return o;
}

QJsonObject toJson(const DecisionRecord& r)
{
    QJsonObject o{
        {QStringLiteral("decision"), r.decision},
        {QStringLiteral("id"), uuidText(r.id)},
        {QStringLiteral("kind"), r.kind},
        {QStringLiteral("notePaths"), QJsonArray::fromStringList(r.notePaths)},
        {QStringLiteral("timestamp"), dateText(r.timestamp)},
        {QStringLiteral("title"), r.title},
    };
    putOptional(o, QStringLiteral("engine"), r.engine);
    putOptional(o, QStringLiteral("detail"), r.detail);
    return o;
}

std::expected<AnswerReceipt, QString> answerFromJson(const QJsonObject& object)
{
    Reader r{object, {}};
    AnswerReceipt a;
    a.id = r.uuid(QStringLiteral("id"));
    a.createdAt = r.date(QStringLiteral("createdAt"));
    a.question = r.string(QStringLiteral("question"));
    a.scope = r.string(QStringLiteral("scope"));
    a.engine = r.string(QStringLiteral("engine"));
    a.modelUsed = r.optionalString(QStringLiteral("modelUsed"));
    a.answerSHA256 = r.string(QStringLiteral("answerSHA256"));
    a.answerCharacterCount = r.integer(QStringLiteral("answerCharacterCount"));
    for (const QJsonValue& v : r.array(QStringLiteral("sources"))) {
        if (!v.isObject())
            return std::unexpected(QStringLiteral("sources: expected objects"));
        const QJsonObject so = v.toObject();
        Reader sr{so, {}};
        AnswerReceipt::SourceRef s;
        s.relativePath = sr.string(QStringLiteral("relativePath"));
        s.title = sr.string(QStringLiteral("title"));
        s.contentSHA256 = sr.string(QStringLiteral("contentSHA256"));
        s.characterCount = sr.integer(QStringLiteral("characterCount"));
        if (!sr.error.isEmpty())
            return std::unexpected(sr.error);
        a.sources.append(s);
    }
    for (const QJsonValue& v : r.array(QStringLiteral("computations"))) {
        if (!v.isObject())
            return std::unexpected(QStringLiteral("computations: expected objects"));
        const QJsonObject co = v.toObject();
        Reader cr{co, {}};
        AnswerReceipt::ComputationRef c;
        c.label = cr.string(QStringLiteral("label"));
        c.value = cr.string(QStringLiteral("value"));
        c.formula = cr.string(QStringLiteral("formula"));
        if (!cr.error.isEmpty())
            return std::unexpected(cr.error);
        a.computations.append(c);
    }
    if (!r.error.isEmpty())
        return std::unexpected(r.error);
    return a;
}

std::expected<EgressRecord, QString> egressFromJson(const QJsonObject& object)
{
    Reader r{object, {}};
    EgressRecord e;
    e.id = r.uuid(QStringLiteral("id"));
    e.timestamp = r.date(QStringLiteral("timestamp"));
    e.provider = r.string(QStringLiteral("provider"));
    e.model = r.optionalString(QStringLiteral("model"));
    e.feature = r.string(QStringLiteral("feature"));
    e.characterCount = r.integer(QStringLiteral("characterCount"));
    e.approval = r.string(QStringLiteral("approval"));
    if (!r.error.isEmpty())
        return std::unexpected(r.error);
    return e;
}

std::expected<DecisionRecord, QString> decisionFromJson(const QJsonObject& object)
{
    Reader r{object, {}};
    DecisionRecord d;
    d.id = r.uuid(QStringLiteral("id"));
    d.timestamp = r.date(QStringLiteral("timestamp"));
    d.kind = r.string(QStringLiteral("kind"));
    d.decision = r.string(QStringLiteral("decision"));
    d.title = r.string(QStringLiteral("title"));
    d.engine = r.optionalString(QStringLiteral("engine"));
    for (const QJsonValue& v : r.array(QStringLiteral("notePaths"))) {
        if (!v.isString())
            return std::unexpected(QStringLiteral("notePaths: expected strings"));
        d.notePaths.append(v.toString());
    }
    d.detail = r.optionalString(QStringLiteral("detail"));
    if (!r.error.isEmpty())
        return std::unexpected(r.error);
    return d;
}

} // namespace

QString sha256Hex(const QString& text)
{
    return Sha256::hexDigest(text);
}

qint64 characterCount(const QString& text)
{
    return UnicodeText::graphemeCount(text);
}

QString editPlanDetail(int approvedHunks, int writtenFiles, int skippedFiles)
{
    return QStringLiteral("%1 hunk(s) approved · %2 file(s) written · %3 skipped")
        .arg(approvedHunks)
        .arg(writtenFiles)
        .arg(skippedFiles);
}

QString Entry::kind() const
{
    switch (record.index()) {
    case 0:
        return QStringLiteral("answer");
    case 1:
        return QStringLiteral("egress");
    default:
        return QStringLiteral("decision");
    }
}

QDateTime Entry::timestamp() const
{
    return std::visit(
        [](const auto& r) -> QDateTime {
            if constexpr (std::is_same_v<std::decay_t<decltype(r)>, AnswerReceipt>)
                return r.createdAt;
            else
                return r.timestamp;
        },
        record);
}

QJsonObject Entry::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("kind"), kind());
    o.insert(QStringLiteral("schemaVersion"), schemaVersion);
    std::visit([&](const auto& r) { o.insert(kind(), TrustLedger::toJson(r)); }, record);
    return o;
}

QByteArray Entry::toJsonLine() const
{
    // QJsonObject keeps its keys sorted, writes non-ASCII text as UTF-8 and
    // leaves the solidus unescaped, which is exactly the line format.
    return QJsonDocument(toJson()).toJson(QJsonDocument::Compact);
}

std::expected<Entry, QString> Entry::fromJson(const QJsonObject& object)
{
    const QJsonValue kindValue = object.value(QStringLiteral("kind"));
    if (!kindValue.isString())
        return std::unexpected(QStringLiteral("kind: expected a string"));
    const QString kind = kindValue.toString();
    const QJsonValue payload = object.value(kind);
    if (kind == QLatin1String("answer") || kind == QLatin1String("egress") || kind == QLatin1String("decision")) {
        if (!payload.isObject())
            return std::unexpected(kind + QStringLiteral(": expected an object"));
    }
    const auto wrap = [](auto decoded) -> std::expected<Entry, QString> {
        if (!decoded)
            return std::unexpected(decoded.error());
        return Entry{std::move(*decoded)};
    };
    if (kind == QLatin1String("answer"))
        return wrap(answerFromJson(payload.toObject()));
    if (kind == QLatin1String("egress"))
        return wrap(egressFromJson(payload.toObject()));
    if (kind == QLatin1String("decision"))
        return wrap(decisionFromJson(payload.toObject()));
    return std::unexpected(QStringLiteral("Unknown trust-ledger entry kind: ") + kind);
}

std::expected<Entry, QString> Entry::fromJsonLine(const QByteArray& line)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::unexpected(QStringLiteral("not a JSON object"));
    return fromJson(doc.object());
}

} // namespace cindral::TrustLedger
