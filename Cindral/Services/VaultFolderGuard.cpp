#include "Services/VaultFolderGuard.h"

#include "Vault/ICloudFile.h"

#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace Guard = cindral::VaultFolderAdoptionGuard;

namespace {

QString standardized(const QString& path)
{
    QString clean = QDir::cleanPath(path);
    if (clean.size() > 1 && clean.endsWith(QLatin1Char('/')))
        clean.chop(1);
    return clean;
}

QString nameOrPath(const QString& folder)
{
    const QString name = QFileInfo(folder).fileName();
    return name.isEmpty() ? folder : name;
}

} // namespace

QString VaultFolderGuardPrompt::createInsideTitle() const
{
    const QString name = Guard::suggestedSubfolderName;
    return (suggestedSubfolderExists ? QStringLiteral("Use “") : QStringLiteral("Create “")) + name
        + QStringLiteral("” Inside It");
}

VaultFolderGuard::VaultFolderGuard(Host host, QString home, QObject* parent)
    : QObject(parent)
    , m_host(std::move(host))
    , m_home(std::move(home))
    , m_thresholds(Guard::Thresholds::standard())
{
}

QString VaultFolderGuard::suggestedSubfolder(const QString& folder)
{
    const QString root = standardized(folder);
    return (root == QLatin1String("/") ? root : root + QLatin1Char('/')) + Guard::suggestedSubfolderName;
}

std::expected<void, QString> VaultFolderGuard::createSuggestedSubfolder(const QString& subfolder)
{
    const QFileInfo info(subfolder);
    if (info.exists() && info.isDir())
        return {};
    if (info.exists() || info.isSymLink())
        return std::unexpected(QStringLiteral("The file “%1” couldn’t be saved because a file with the same name already exists.")
                                   .arg(info.fileName()));
    // Not the intermediate folders: the chosen folder itself must be there.
    if (::mkdir(QFile::encodeName(subfolder).constData(), 0777) != 0)
        return std::unexpected(QString::fromLocal8Bit(std::strerror(errno)) + QLatin1Char('.'));
    return {};
}

void VaultFolderGuard::setPending(std::optional<VaultFolderGuardPrompt> prompt)
{
    if (m_pending == prompt)
        return;
    m_pending = std::move(prompt);
    emit pendingFolderGuardChanged();
}

void VaultFolderGuard::enqueue(const QStringList& folders)
{
    m_queue.append(folders);
    processFolderGuardQueue();
}

void VaultFolderGuard::processFolderGuardQueue()
{
    if (m_pending || m_isAssessing || m_queue.isEmpty())
        return;
    const QString folder = standardized(m_queue.takeFirst());
    if (m_host.setAnalyzedStatus)
        m_host.setAnalyzedStatus(QStringLiteral("Looking at “") + QFileInfo(folder).fileName() + QStringLiteral("”…"));
    m_isAssessing = true;
    auto* watcher = new QFutureWatcher<Guard::Assessment>(this);
    connect(watcher, &QFutureWatcher<Guard::Assessment>::finished, this, [this, watcher, folder] {
        watcher->deleteLater();
        finishAssessment(folder, watcher->result());
    });
    watcher->setFuture(Guard::assess(folder, m_home, m_thresholds, &cindral::ICloudFile::isDataless));
}

void VaultFolderGuard::finishAssessment(const QString& folder, const Guard::Assessment& assessment)
{
    m_isAssessing = false;
    if (!assessment.reason) {
        adoptGuardedFolder(folder);
        processFolderGuardQueue();
        return;
    }
    VaultFolderGuardPrompt prompt;
    prompt.assessment = assessment;
    prompt.copy = Guard::copy(assessment);
    prompt.suggestedSubfolderExists = QFileInfo(suggestedSubfolder(folder)).isDir();
    setPending(prompt);
    if (m_host.setAnalyzedStatus)
        m_host.setAnalyzedStatus(std::nullopt);
    if (m_host.revealMainWindow)
        m_host.revealMainWindow();
}

void VaultFolderGuard::adoptGuardedFolder(const QString& folder)
{
    if (m_host.addVault)
        m_host.addVault(folder);
    if (m_host.setAnalyzedStatus)
        m_host.setAnalyzedStatus(std::nullopt);
    if (m_host.afterAdoption)
        m_host.afterAdoption();
}

void VaultFolderGuard::resolveFolderGuard(VaultFolderGuardChoice choice)
{
    if (!m_pending)
        return;
    const VaultFolderGuardPrompt prompt = *m_pending;
    const QString folder = prompt.assessment.folderURL;
    switch (choice) {
    case VaultFolderGuardChoice::createInside: {
        const QString subfolder = suggestedSubfolder(folder);
        const auto created = createSuggestedSubfolder(subfolder);
        if (!created) {
            VaultFolderGuardPrompt failed = prompt;
            failed.errorMessage = QStringLiteral("Tarvel couldn’t create “") + QFileInfo(subfolder).fileName()
                + QStringLiteral("” here: ") + created.error() + QStringLiteral(" Choose another folder instead.");
            setPending(failed);
            return;
        }
        setPending(std::nullopt);
        adoptGuardedFolder(subfolder);
        if (m_host.setAnalyzedStatus)
            m_host.setAnalyzedStatus(QStringLiteral("Your notes will live in “") + QFileInfo(subfolder).fileName()
                                     + QStringLiteral("” inside “") + nameOrPath(folder) + QStringLiteral("”."));
        processFolderGuardQueue();
        return;
    }
    case VaultFolderGuardChoice::chooseAnother: {
        setPending(std::nullopt);
        m_queue.clear();
        if (m_chooseAnotherOverride) {
            m_chooseAnotherOverride();
            return;
        }
        if (m_host.isHeadless && m_host.isHeadless())
            return;
        // After the sheet has gone.
        QTimer::singleShot(0, this, [this] {
            if (m_host.presentAddVaultPanel)
                m_host.presentAddVaultPanel();
        });
        return;
    }
    case VaultFolderGuardChoice::useAnyway:
        setPending(std::nullopt);
        adoptGuardedFolder(folder);
        processFolderGuardQueue();
        return;
    case VaultFolderGuardChoice::cancel:
        setPending(std::nullopt);
        if (m_host.setAnalyzedStatus)
            m_host.setAnalyzedStatus(std::nullopt);
        processFolderGuardQueue();
        return;
    }
}
