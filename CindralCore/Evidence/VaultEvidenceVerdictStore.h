#pragma once

#include <QDir>
#include <QLatin1StringView>
#include <QString>

namespace cindral {

// The user's verdicts on the evidence records of one vault, kept as journals
// in a folder of the data folder.
class VaultEvidenceVerdictStore {
public:
    static constexpr int schemaVersion = 1;
    static constexpr QLatin1StringView relativeDirectory{"evidence-verdicts"};

    explicit VaultEvidenceVerdictStore(const QString& dataDirectory)
        : m_directory(QDir(dataDirectory).filePath(relativeDirectory))
    {
    }

    const QString& directory() const { return m_directory; }
    QString verdictJournalURL() const { return QDir(m_directory).filePath(QStringLiteral("verdicts-v1.jsonl")); }
    QString quarantineJournalURL() const
    {
        return QDir(m_directory).filePath(QStringLiteral("legacy-quarantine-v1.jsonl"));
    }

private:
    QString m_directory;
};

} // namespace cindral
