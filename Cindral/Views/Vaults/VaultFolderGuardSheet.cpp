#include "Views/Vaults/VaultFolderGuardSheet.h"

#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace {

QLabel* wrappingLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    return label;
}

} // namespace

VaultFolderGuardSheet::VaultFolderGuardSheet(const VaultFolderGuardPrompt& prompt, OnChoice onChoice, QWidget* parent)
    : QDialog(parent)
    , m_prompt(prompt)
    , m_onChoice(std::move(onChoice))
{
    setObjectName(QStringLiteral("vaultFolderGuard.sheet"));
    setModal(true);
    setMinimumWidth(420);
    setMaximumWidth(560);
    resize(480, sizeHint().height());

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(22, 22, 22, 22);
    root->setSpacing(16);

    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    auto* icon = new QLabel(this);
    icon->setFixedSize(36, 36);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(QIcon::fromTheme(QStringLiteral("folder-important"), QIcon::fromTheme(QStringLiteral("folder"))).pixmap(20, 20));
    icon->setStyleSheet(QStringLiteral("background: palette(highlight); border-radius: 9px;"));
    top->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    m_title = wrappingLabel(this);
    QFont titleFont = m_title->font();
    titleFont.setPointSizeF(13);
    titleFont.setWeight(QFont::DemiBold);
    m_title->setFont(titleFont);
    m_message = wrappingLabel(this);
    m_message->setForegroundRole(QPalette::PlaceholderText);
    texts->addWidget(m_title);
    texts->addWidget(m_message);
    top->addLayout(texts, 1);
    root->addLayout(top);

    m_detail = wrappingLabel(this);
    m_detail->setForegroundRole(QPalette::PlaceholderText);
    root->addWidget(m_detail);

    m_error = wrappingLabel(this);
    m_error->setObjectName(QStringLiteral("vaultFolderGuard.error"));
    m_error->setForegroundRole(QPalette::PlaceholderText);
    root->addWidget(m_error);

    auto* choices = new QVBoxLayout;
    choices->setSpacing(8);
    m_createInside = new QPushButton(this);
    m_createInside->setObjectName(QStringLiteral("vaultFolderGuard.createInside"));
    m_createInside->setDefault(true);
    m_createInside->setAutoDefault(true);
    m_createInside->setMinimumHeight(44);
    m_chooseAnother = new QPushButton(tr("Choose Another Folder…"), this);
    m_chooseAnother->setObjectName(QStringLiteral("vaultFolderGuard.chooseAnother"));
    m_chooseAnother->setAutoDefault(false);
    m_useAnyway = new QPushButton(this);
    m_useAnyway->setObjectName(QStringLiteral("vaultFolderGuard.useAnyway"));
    m_useAnyway->setAutoDefault(false);
    m_useAnyway->setToolTip(tr("Tarvel opens this folder as is. The first scan can take a while, and files iCloud hasn’t "
                               "downloaded are left alone."));
    for (QPushButton* button : {m_createInside, m_chooseAnother, m_useAnyway}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 10px;"));
        choices->addWidget(button);
    }
    root->addLayout(choices);

    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setFlat(true);
    m_cancel->setAutoDefault(false);
    footer->addWidget(m_cancel);
    root->addLayout(footer);

    connect(m_createInside, &QPushButton::clicked, this, [this] { choose(VaultFolderGuardChoice::createInside); });
    connect(m_chooseAnother, &QPushButton::clicked, this, [this] { choose(VaultFolderGuardChoice::chooseAnother); });
    connect(m_useAnyway, &QPushButton::clicked, this, [this] { choose(VaultFolderGuardChoice::useAnyway); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { choose(VaultFolderGuardChoice::cancel); });
    render();
}

QString VaultFolderGuardSheet::folderName(const VaultFolderGuardPrompt& prompt)
{
    return prompt.assessment.folderName();
}

void VaultFolderGuardSheet::setPrompt(const VaultFolderGuardPrompt& prompt)
{
    m_prompt = prompt;
    render();
}

void VaultFolderGuardSheet::render()
{
    const QString name = folderName(m_prompt);
    m_title->setText(m_prompt.copy.title);
    m_message->setText(m_prompt.copy.message);
    m_detail->setText(m_prompt.copy.detail);
    m_error->setVisible(m_prompt.errorMessage.has_value());
    m_error->setText(QStringLiteral("⚠ ") + m_prompt.errorMessage.value_or(QString()));
    m_createInside->setText(m_prompt.createInsideTitle() + QLatin1Char('\n')
                            + tr("Recommended. Your notes get their own folder, inside “%1”.").arg(name));
    m_useAnyway->setText(tr("Use “%1” Anyway").arg(name));
}

void VaultFolderGuardSheet::choose(VaultFolderGuardChoice choice)
{
    Q_ASSERT(QThread::currentThread() == thread());
    if (m_onChoice)
        m_onChoice(choice);
}

void VaultFolderGuardSheet::reject()
{
    choose(VaultFolderGuardChoice::cancel);
}

void VaultFolderGuardSheet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        choose(VaultFolderGuardChoice::createInside);
        return;
    }
    QDialog::keyPressEvent(event);
}
