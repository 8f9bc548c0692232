#include "History/TarvelTrustManifest.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace cindral {

namespace {

struct Decoder {
    QString error;

    QString string(const QJsonObject& o, const char* key)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isString() && error.isEmpty())
            error = QStringLiteral("%1: expected a string").arg(QLatin1String(key));
        return v.toString();
    }
    QJsonArray array(const QJsonObject& o, const char* key)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isArray() && error.isEmpty())
            error = QStringLiteral("%1: expected an array").arg(QLatin1String(key));
        return v.toArray();
    }
    QJsonObject object(const QJsonValue& v, const char* what)
    {
        if (!v.isObject() && error.isEmpty())
            error = QStringLiteral("%1: expected an object").arg(QLatin1String(what));
        return v.toObject();
    }
};

} // namespace

std::expected<TarvelTrustManifest, QString> TarvelTrustManifest::fromData(const QByteArray& data)
{
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject())
        return std::unexpected(QStringLiteral("not a JSON object"));
    const QJsonObject o = doc.object();
    Decoder d;
    TarvelTrustManifest m;
    const QJsonValue version = o.value(QStringLiteral("version"));
    if (!version.isDouble() || version.toDouble() != std::floor(version.toDouble()))
        return std::unexpected(QStringLiteral("version: expected an integer"));
    m.version = static_cast<int>(version.toDouble());
    m.title = d.string(o, "title");
    m.summary = d.string(o, "summary");
    m.sourceOfTruth = d.string(o, "sourceOfTruth");
    m.indexLocation = d.string(o, "indexLocation");
    m.indexPolicy = d.string(o, "indexPolicy");
    for (const QJsonValue& v : d.array(o, "vaultWrites")) {
        const QJsonObject item = d.object(v, "vaultWrites");
        m.vaultWrites.append({d.string(item, "path"), d.string(item, "purpose"), d.string(item, "kind")});
    }
    for (const QJsonValue& v : d.array(o, "saveSafety")) {
        if (!v.isString())
            return std::unexpected(QStringLiteral("saveSafety: expected strings"));
        m.saveSafety.append(v.toString());
    }
    for (const QJsonValue& v : d.array(o, "networkActions")) {
        const QJsonObject item = d.object(v, "networkActions");
        m.networkActions.append({d.string(item, "action"), d.string(item, "when"), d.string(item, "data")});
    }
    m.ollamaPolicy = d.string(o, "ollamaPolicy");
    m.diagnosticsPolicy = d.string(o, "diagnosticsPolicy");
    if (!d.error.isEmpty())
        return std::unexpected(d.error);
    return m;
}

QJsonObject TarvelTrustManifest::toJson() const
{
    QJsonArray writes;
    for (const auto& w : vaultWrites)
        writes.append(QJsonObject{{QStringLiteral("path"), w.path}, {QStringLiteral("purpose"), w.purpose}, {QStringLiteral("kind"), w.kind}});
    QJsonArray actions;
    for (const auto& a : networkActions)
        actions.append(QJsonObject{{QStringLiteral("action"), a.action}, {QStringLiteral("when"), a.when}, {QStringLiteral("data"), a.data}});
    return QJsonObject{
        {QStringLiteral("version"), version},
        {QStringLiteral("title"), title},
        {QStringLiteral("summary"), summary},
        {QStringLiteral("sourceOfTruth"), sourceOfTruth},
        {QStringLiteral("indexLocation"), indexLocation},
        {QStringLiteral("indexPolicy"), indexPolicy},
        {QStringLiteral("vaultWrites"), writes},
        {QStringLiteral("saveSafety"), QJsonArray::fromStringList(saveSafety)},
        {QStringLiteral("networkActions"), actions},
        {QStringLiteral("ollamaPolicy"), ollamaPolicy},
        {QStringLiteral("diagnosticsPolicy"), diagnosticsPolicy},
    };
}

QString TarvelTrustManifest::readableSummary() const
{
    QStringList writes;
    for (const auto& w : vaultWrites)
        writes.append(w.path + QStringLiteral(": ") + w.purpose + QStringLiteral(" [") + w.kind + QLatin1Char(']'));
    QStringList safety;
    for (const auto& s : saveSafety)
        safety.append(QStringLiteral("\u2022 ") + s);
    QStringList actions;
    for (const auto& a : networkActions)
        actions.append(a.action + QStringLiteral(": ") + a.when + QStringLiteral(" \u2014 ") + a.data);
    const QString gap = QStringLiteral("\n\n");
    return summary + gap + QStringLiteral("Files\n") + sourceOfTruth + QStringLiteral("\nIndex: ") + indexLocation
        + QStringLiteral(". ") + indexPolicy + gap + QStringLiteral("Vault metadata\n") + writes.join(QLatin1Char('\n'))
        + gap + QStringLiteral("Saving and conflicts\n") + safety.join(QLatin1Char('\n')) + gap
        + QStringLiteral("Network access\n") + actions.join(QLatin1Char('\n')) + gap + QStringLiteral("Ollama\n")
        + ollamaPolicy + gap + QStringLiteral("Diagnostics\n") + diagnosticsPolicy;
}

} // namespace cindral
