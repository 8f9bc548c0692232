#pragma once

#include "Services/VaultFolderGuard.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

// The sheet that asks what to do with a folder that looks too broad to be a
// vault. It changes nothing itself: every button reports its choice, and the
// guard clears or updates the prompt.
class VaultFolderGuardSheet : public QDialog {
    Q_OBJECT
public:
    using OnChoice = std::function<void(VaultFolderGuardChoice)>;

    VaultFolderGuardSheet(const VaultFolderGuardPrompt& prompt, OnChoice onChoice, QWidget* parent = nullptr);

    // Shows an updated prompt (the same question with an error line).
    void setPrompt(const VaultFolderGuardPrompt& prompt);
    const VaultFolderGuardPrompt& prompt() const { return m_prompt; }

    static QString folderName(const VaultFolderGuardPrompt& prompt);

    // Escape and closing the window answer "cancel"; the guard decides.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choose(VaultFolderGuardChoice choice);
    void render();

    VaultFolderGuardPrompt m_prompt;
    OnChoice m_onChoice;
    QLabel* m_title = nullptr;
    QLabel* m_message = nullptr;
    QLabel* m_detail = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_createInside = nullptr;
    QPushButton* m_chooseAnother = nullptr;
    QPushButton* m_useAnyway = nullptr;
    QPushButton* m_cancel = nullptr;
};
