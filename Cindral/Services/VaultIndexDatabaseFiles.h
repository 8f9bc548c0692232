#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// Where the per-vault index databases live, what they are called, and the
// clean-up of databases no vault needs any more. Test runs get a folder of
// their own per process so that parallel runs never share a database.
namespace VaultIndexDatabaseFiles {

inline constexpr double defaultMaximumAge = 2'592'000; // 30 days

// The inputs of the folder choice, so that it can be checked without
// changing the process's environment.
struct DirectoryInputs {
    QString environmentOverride; // "TARVEL_VAULT_INDEX_DIR"
    bool isTestHarness = false;
    QStringList arguments;
    QString temporaryDirectory;
    QString normalDirectory; // the application data folder's "VaultIndex"
    qint64 processID = 0;
};

// The candidate folder and, for a test index folder, this process's run folder.
QString chooseIndexDirectory(const DirectoryInputs& inputs);

// The folder of this process; chosen once, thread-safe. Stale test runs are
// cleaned when it is chosen.
QString indexDirectory();
QString databaseURL(const QString& vaultID);
QString databaseFileStem(const QString& vaultID);
std::optional<QString> databaseFileStemFromFileName(QStringView fileName);

// Deletes the databases (with their -wal, -shm and -journal companions) in
// `folder` whose stem is not one of the kept vaults' and whose newest file is
// older than `maximumAge` seconds. Returns how many databases went.
int pruneDatabases(const QString& folder, const QStringList& keepingVaultIDs, const QDateTime& now,
                   double maximumAge = defaultMaximumAge);

// Removes run folders of processes that have ended, and loose database files.
void removeStaleTestRuns(const QString& testIndexFolder);

// True when the unit-test harness is linked into this process.
bool isRunningUnderTestHarness();

} // namespace VaultIndexDatabaseFiles
