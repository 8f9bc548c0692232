#include "Views/Vaults/VaultFileRenameSheet.h"

#include "Platform/UnicodeText.h"
#include "Vault/VaultRenameIdentity.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString trimmed(const QString& text)
{
    return cindral::UnicodeText::trimmedWhitespaceAndNewlines(text);
}

QString trimDotsAndSpaces(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    const auto strip = [](QChar c) { return c == QLatin1Char('.') || c == QLatin1Char(' '); };
    while (start < end && strip(text.at(start)))
        ++start;
    while (end > start && strip(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

QString pathExtension(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.mid(dot + 1) : QString();
}

} // namespace

QString VaultFileRenameSheet::normalizedMarkdownStem(const QString& stem)
{
    QString s = stem;
    if (s.toLower().endsWith(QLatin1String(".md")))
        s = trimmed(s.left(s.size() - 3));
    return trimDotsAndSpaces(s);
}

std::optional<QString> VaultFileRenameSheet::targetURL(const std::optional<VaultFileNode>& node, const QString& stem)
{
    if (!node)
        return std::nullopt;
    const bool isMarkdown = node->kind == VaultFileKind::markdown;
    QString s = trimmed(stem);
    if (isMarkdown)
        s = normalizedMarkdownStem(s);
    if (s.isEmpty())
        return std::nullopt;
    const QString name = isMarkdown ? s + QStringLiteral(".md") : s + QLatin1Char('.') + pathExtension(node->url);
    // A name never leads into another folder.
    if (name.contains(QLatin1Char('/')) || name.contains(QChar(0)))
        return std::nullopt;
    return QFileInfo(QDir::cleanPath(node->url)).absolutePath() + QLatin1Char('/') + name;
}

std::optional<QString> VaultFileRenameSheet::validationMessage(const std::optional<VaultFileNode>& node, const QString& stem)
{
    if (!node)
        return std::nullopt;
    if (trimmed(stem).isEmpty())
        return QStringLiteral("Enter a name.");
    const std::optional<QString> target = targetURL(node, stem);
    if (!target)
        return QStringLiteral("Enter a valid name.");
    if (QDir::cleanPath(*target) != QDir::cleanPath(node->url)
        && cindral::VaultRenameIdentity::renameTargetIsOccupied(QDir::cleanPath(node->url), *target))
        return QStringLiteral("A file with this name already exists in this folder.");
    return std::nullopt;
}

bool VaultFileRenameSheet::canRename(const std::optional<VaultFileNode>& node, const QString& stem)
{
    const std::optional<QString> target = targetURL(node, stem);
    return node && target && !validationMessage(node, stem) && QDir::cleanPath(*target) != QDir::cleanPath(node->url);
}

QString VaultFileRenameSheet::extensionLabel(const std::optional<VaultFileNode>& node)
{
    return node ? QLatin1Char('.') + pathExtension(node->url) : QString();
}

VaultFileRenameSheet::VaultFileRenameSheet(const VaultFileNode& node, OnRename onRename, QWidget* parent)
    : QDialog(parent)
    , m_node(node)
    , m_onRename(std::move(onRename))
{
    setWindowTitle(tr("Rename"));
    setModal(true);
    setFixedWidth(440);
    const bool isMarkdown = node.kind == VaultFileKind::markdown;

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(20, 20, 20, 20);
    root->setSpacing(16);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    auto* icon = new QLabel(this);
    icon->setFixedWidth(28);
    icon->setPixmap(QIcon::fromTheme(QStringLiteral("edit-rename"), QIcon::fromTheme(QStringLiteral("document-edit"))).pixmap(20, 20));
    titleRow->addWidget(icon);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(3);
    auto* title = new QLabel(tr("Rename"), this);
    QFont titleFont = title->font();
    titleFont.setWeight(QFont::DemiBold);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    title->setFont(titleFont);
    auto* caption = new QLabel(isMarkdown ? tr("This renames the local .md file. The note content is not changed.")
                                          : tr("This renames the file on disk. Links to it elsewhere in the vault are "
                                               "offered as a reviewable update."),
                               this);
    caption->setWordWrap(true);
    caption->setForegroundRole(QPalette::PlaceholderText);
    titles->addWidget(title);
    titles->addWidget(caption);
    titleRow->addLayout(titles, 1);
    root->addLayout(titleRow);

    auto* fieldRow = new QHBoxLayout;
    fieldRow->setSpacing(6);
    m_field = new QLineEdit(this);
    m_field->setPlaceholderText(tr("Name"));
    fieldRow->addWidget(m_field, 1);
    if (!isMarkdown) {
        auto* extension = new QLabel(extensionLabel(node), this);
        extension->setFont(QFont(QStringLiteral("monospace")));
        extension->setForegroundRole(QPalette::PlaceholderText);
        extension->setToolTip(tr("The file format can't change here — only the name."));
        fieldRow->addWidget(extension);
    }
    root->addLayout(fieldRow);

    m_validation = new QLabel(this);
    m_validation->setStyleSheet(QStringLiteral("color: red;"));
    root->addWidget(m_validation);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setAutoDefault(false);
    m_rename = new QPushButton(tr("Rename"), this);
    m_rename->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(m_rename);
    root->addLayout(buttons);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_rename, &QPushButton::clicked, this, &VaultFileRenameSheet::submit);
    connect(m_field, &QLineEdit::returnPressed, this, &VaultFileRenameSheet::submit);
    connect(m_field, &QLineEdit::textChanged, this, &VaultFileRenameSheet::refresh);

    const QString name = QFileInfo(node.url).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    m_field->setText(dot > 0 ? name.left(dot) : name);
    m_field->setFocus();
    refresh();
}

QString VaultFileRenameSheet::stem() const
{
    return m_field->text();
}

void VaultFileRenameSheet::setStem(const QString& stem)
{
    m_field->setText(stem);
}

bool VaultFileRenameSheet::isRenameEnabled() const
{
    return m_rename->isEnabled();
}

std::optional<QString> VaultFileRenameSheet::shownValidationMessage() const
{
    if (m_validation->isHidden() || m_validation->text().isEmpty())
        return std::nullopt;
    return m_validation->text();
}

void VaultFileRenameSheet::refresh()
{
    const std::optional<QString> message = validationMessage(m_node, stem());
    m_validation->setText(message.value_or(QString()));
    m_validation->setVisible(message.has_value());
    m_rename->setEnabled(canRename(m_node, stem()));
}

void VaultFileRenameSheet::submit()
{
    if (!canRename(m_node, stem()))
        return;
    if (m_onRename && m_onRename(stem()))
        accept();
}
