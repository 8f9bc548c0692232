#pragma once

#include "Models/VaultFileNode.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// Renames one vault file without changing its extension. Checks the typed
// name on every keystroke; the rename itself is handed to the caller, which
// answers whether it was done (the sheet then closes) or refused (it stays).
class VaultFileRenameSheet : public QDialog {
    Q_OBJECT
public:
    using OnRename = std::function<bool(const QString& stem)>;

    VaultFileRenameSheet(const VaultFileNode& node, OnRename onRename, QWidget* parent = nullptr);

    // The rules, usable without a sheet.
    static QString normalizedMarkdownStem(const QString& stem);
    static std::optional<QString> targetURL(const std::optional<VaultFileNode>& node, const QString& stem);
    static std::optional<QString> validationMessage(const std::optional<VaultFileNode>& node, const QString& stem);
    static bool canRename(const std::optional<VaultFileNode>& node, const QString& stem);
    static QString extensionLabel(const std::optional<VaultFileNode>& node);

    QString stem() const;
    void setStem(const QString& stem);
    bool isRenameEnabled() const;
    std::optional<QString> shownValidationMessage() const;
    void submit();

private:
    void refresh();

    VaultFileNode m_node;
    OnRename m_onRename;
    QLineEdit* m_field = nullptr;
    QLabel* m_validation = nullptr;
    QPushButton* m_rename = nullptr;
};
