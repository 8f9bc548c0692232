#include "Views/Main/RecoveredNotesSheet.h"

#include "Services/SystemCoordinatedVaultFileOperator.h"
#include "Stores/CaptureStore.h"

#include "Editor/MarkdownFilenamePolicy.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

RecoveredNotesSheet::RecoveredNotesSheet(CaptureStore& store, QWidget* parent)
    : QDialog(parent)
    , m_store(store)
{
    setObjectName(QStringLiteral("recoveredNotesSheet"));
    setWindowTitle(tr("Recovered Notes"));
    setWindowModality(Qt::WindowModal);
    auto* title = new QLabel(tr("Tarvel found unsaved text from the last session."), this);
    auto* list = new QListWidget(this);
    for (const cindral::RecoverableBuffer& buffer : store.pendingRecoveredBuffers()) {
        const QString name = buffer.title.isEmpty() ? tr("Untitled") : buffer.title;
        list->addItem(name + QStringLiteral(" \u2014 ")
                      + QLocale().toString(buffer.updatedAt.toLocalTime(), QLocale::ShortFormat));
    }
    auto* buttons = new QDialogButtonBox(this);
    m_restore = buttons->addButton(tr("Restore as Notes"), QDialogButtonBox::AcceptRole);
    m_restore->setDefault(true);
    m_discard = buttons->addButton(tr("Discard"), QDialogButtonBox::DestructiveRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(list);
    layout->addWidget(buttons);

    connect(m_restore, &QPushButton::clicked, this, [this] {
        // Without a vault the offer stays and so does the sheet.
        if (restoreAsNotes(m_store))
            accept();
    });
    connect(m_discard, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::finished, this, [this] {
        if (!m_store.pendingRecoveredBuffers().isEmpty())
            m_store.discardRecoveredBuffers();
    });
}

bool RecoveredNotesSheet::restoreAsNotes(CaptureStore& store)
{
    const std::optional<TarvelVault> selected = store.selectedVault();
    if (!selected) {
        store.setStatus(CaptureStatus::validation(QStringLiteral("Open a vault to restore recovered notes.")));
        return false;
    }
    std::optional<std::pair<QString, TarvelVault>> first;
    int restored = 0;
    for (const cindral::RecoverableBuffer& buffer : store.pendingRecoveredBuffers()) {
        TarvelVault vault = *selected;
        if (buffer.vaultPath) {
            for (const TarvelVault& listed : store.vaultsState().vaults) {
                if (listed.url == *buffer.vaultPath)
                    vault = listed;
            }
        }
        const QString name = buffer.title.isEmpty() ? QStringLiteral("Recovered Note")
                                                    : QStringLiteral("Recovered \u2014 ") + buffer.title;
        const auto path = cindral::MarkdownFilenamePolicy::uniqueURL(
            name, vault.url, [](const QString& candidate) { return QFileInfo::exists(candidate); });
        if (!path)
            continue;
        const auto written = store.vaultFileOperator().checkedWriteText(
            buffer.text, *path, [](const std::optional<QString>& existing) {
                return existing ? CoordinatedCheckedWriteDecision::refuse : CoordinatedCheckedWriteDecision::write;
            });
        if (!written || written->decision != CoordinatedCheckedWriteDecision::write)
            continue;
        ++restored;
        if (!first)
            first = std::make_pair(*path, vault);
    }
    if (restored < store.pendingRecoveredBuffers().size()) {
        // What could not be written stays offered and in the journal.
        store.setStatus(CaptureStatus::failure(QStringLiteral("Couldn't restore every recovered note.")));
        return false;
    }
    store.discardRecoveredBuffers();
    store.refreshSelectedVaultFileTree();
    // Opened once the sheet has gone, so the editor is made in a window
    // without a modal sheet over it.
    if (first) {
        QPointer<CaptureStore> target(&store);
        const QString path = first->first;
        QTimer::singleShot(0, &store, [target, path] {
            if (target)
                target->openMarkdownNote(path);
        });
    }
    store.setStatus(CaptureStatus::analyzed(restored == 1 ? QStringLiteral("Restored 1 recovered note")
                                                          : QStringLiteral("Restored %1 recovered notes").arg(restored)));
    return true;
}
