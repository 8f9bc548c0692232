#pragma once

#include <QWidget>

#include <functional>

class QPushButton;

// Shown while there is no vault: the choice between adding a folder of
// notes and opening the demo vault.
class OnboardingView : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingView(QWidget* parent = nullptr);

    std::function<void()> addVault;
    std::function<void()> openDemoVault;

    QPushButton* addVaultButton() const { return m_addVault; }
    QPushButton* demoVaultButton() const { return m_demoVault; }

private:
    QPushButton* m_addVault = nullptr;
    QPushButton* m_demoVault = nullptr;
};
