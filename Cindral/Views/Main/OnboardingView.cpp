#include "Views/Main/OnboardingView.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

OnboardingView::OnboardingView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("onboarding"));
    auto* title = new QLabel(tr("Welcome to Tarvel"), this);
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 1.8);
    font.setBold(true);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    auto* detail = new QLabel(tr("Your notes stay plain Markdown files in a folder you choose."), this);
    detail->setAlignment(Qt::AlignCenter);
    detail->setWordWrap(true);
    m_addVault = new QPushButton(tr("Add Vault\u2026"), this);
    m_addVault->setObjectName(QStringLiteral("onboardingAddVault"));
    m_addVault->setDefault(true);
    m_demoVault = new QPushButton(tr("Open Demo Vault"), this);
    m_demoVault->setObjectName(QStringLiteral("onboardingDemoVault"));
    connect(m_addVault, &QPushButton::clicked, this, [this] {
        if (addVault)
            addVault();
    });
    connect(m_demoVault, &QPushButton::clicked, this, [this] {
        if (openDemoVault)
            openDemoVault();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(title);
    layout->addWidget(detail);
    layout->addSpacing(16);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_addVault);
    buttons->addWidget(m_demoVault);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addStretch(2);
}
